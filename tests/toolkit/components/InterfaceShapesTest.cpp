/*
 * Checks UI components that change a button's scale, a grid's spacing or cells, a dashed outline's
 * mesh and the panels around a target. The tests place them on a simulated canvas, drive them by
 * pointer input, frames or direct calls, and measure the resulting geometry. Expected numbers
 * follow from the sizes each test sets up, so changing a size means working out its results again.
 * The grid test runs once per row of a table, while the others share a fixture that makes the
 * canvas.
 */
#include "engine/math/Color32.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiMesh.h"
#include "support/Screenshots.h"
#include "toolkit/components/GridLayoutHelper.h"
#include "toolkit/components/ScaleButton.h"
#include "toolkit/components/UIDashedOutline.h"
#include "toolkit/components/UIForcer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace TamselExtra;

namespace
{
struct ShapesTest : uitest::UiFixture
{
    Canvas* canvas = nullptr;
    void SetUp() override
    {
        uitest::UiFixture::SetUp();
        canvas = MakeCanvas();
        world.Step();
    }
    // The button is 200 by 100 about the canvas centre, so a pointer at (270, 480) lands on it.
    ScaleButton* Button()
    {
        RectTransform* rt = MakeRect(canvas->GetTransform(), "button", {0, 0}, {200, 100});
        auto* image = rt->GetSceneObject()->AddComponent<UiImage>();
        auto* b = rt->GetSceneObject()->AddComponent<ScaleButton>();
        b->SetTargetGraphic(image);
        return b;
    }
    // Reads x alone and leaves the other axes unchecked.
    float ScaleOf(const ScaleButton* b) const { return b->GetTransform()->LocalScale().x; }
};
} // namespace

TEST_F(ShapesTest, ScaleButtonHeldGrowsAndStaysThenReturns)
{
    ScaleButton* b = Button();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(b->Colors().pressedColor, b->Colors().normalColor); // pressing changes only the scale
    EXPECT_EQ(b->Colors().highlightedColor, b->Colors().normalColor);

    Pointer(DisplayEventType::PointerDown, 270, 480);
    std::vector<float> perFrame;
    // Twelve frames are twice the 0.1 s that the growth takes, so the last samples are at full
    // size.
    for (int i = 0; i < 12; ++i)
    {
        world.Step();
        perFrame.push_back(ScaleOf(b));
    }
    EXPECT_TRUE(b->GoingDown() || perFrame.back() > 1.14f);
    // No frame may be smaller than the one before, which rules out a dip on the way up.
    EXPECT_TRUE(std::is_sorted(perFrame.begin(), perFrame.end()));
    // Half of the growth gives 1.075. The tolerance of 0.03 leaves room for one frame more or
    // less, as a frame adds 0.025.
    EXPECT_NEAR(perFrame[3], 1.f + 0.15f * 3.f / 6.f, 0.03f); // a straight blend over 0.1 s
    EXPECT_NEAR(perFrame.back(), 1.15f, 0.01f);
    world.Step(20);
    EXPECT_NEAR(ScaleOf(b), 1.15f, 0.01f); // held: stays large

    Pointer(DisplayEventType::PointerUp, 270, 480);
    world.Step(12);
    EXPECT_NEAR(ScaleOf(b), 1.f, 0.01f);
    // The long hold does not cost the click: it still comes on release, once.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->GoingUp());
    EXPECT_FALSE(b->GoingDown());
}

TEST_F(ShapesTest, ScaleButtonTappedQuicklyPeaksThenReturnsAndDisabledRestores)
{
    ScaleButton* b = Button();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Pointer(DisplayEventType::PointerDown, 270, 480);
    // Two of the six frames that the growth needs, so the release comes while the button is still
    // small.
    world.Step(2);
    Pointer(DisplayEventType::PointerUp, 270, 480); // before the 0.1 s change ends
    float peak = 0.f;
    std::vector<float> frames;
    for (int i = 0; i < 20; ++i)
    {
        world.Step();
        frames.push_back(ScaleOf(b));
        peak = std::max(peak, ScaleOf(b));
    }
    // The full 1.15 is reached after the early release: the growth runs to its end before the
    // shrinking starts.
    EXPECT_NEAR(peak, 1.15f, 0.02f);
    EXPECT_NEAR(frames.back(), 1.f, 0.01f);
    EXPECT_EQ(clicks, 1);

    // Disabled mid-change: the routine stops and the scale is its own again.
    Pointer(DisplayEventType::PointerDown, 270, 480);
    world.Step(3);
    EXPECT_GT(ScaleOf(b), 1.02f);
    b->SetEnabled(false);
    // Checked without a frame in between, so the scale has to be restored by the disabling itself.
    // The frames after it show that no leftover routine changes it again.
    EXPECT_FLOAT_EQ(ScaleOf(b), 1.f);
    world.Step(3);
    EXPECT_FLOAT_EQ(ScaleOf(b), 1.f);
    // Ends the press begun above, so the pointer is not left down.
    Pointer(DisplayEventType::PointerUp, 270, 480);
    world.Step();
}

TEST_F(ShapesTest, ScaleButtonNotInteractableNeitherScalesNorClicks)
{
    ScaleButton* b = Button();
    b->SetInteractable(false);
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Pointer(DisplayEventType::PointerDown, 270, 480);
    world.Step(4);
    EXPECT_FLOAT_EQ(ScaleOf(b), 1.f);
    Pointer(DisplayEventType::PointerUp, 270, 480);
    world.Step(10);
    EXPECT_FLOAT_EQ(ScaleOf(b), 1.f);
    EXPECT_EQ(clicks, 0);
}

namespace
{
// One case: the helper's and the grid's settings first, then the horizontal spacing and cell width
// they should give.
struct GridRow
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    GridLayoutHelper::FlexibleType flex;
    GridLayoutGroup::Constraint constraint;
    int count;
    // min counts only when this is set, and max likewise only with maxUse; otherwise their zeros
    // have no effect.
    bool minUse;
    float min;
    bool maxUse;
    float max;
    float spacing;
    float cell;
};

struct GridFitting : uitest::UiFixture, ::testing::WithParamInterface<GridRow>
{
};
using Flex = GridLayoutHelper::FlexibleType;
using Con = GridLayoutGroup::Constraint;
} // namespace

TEST_P(GridFitting, SpacingOrCellsFitTheWidthAndHeight)
{
    const GridRow& row = GetParam();
    Canvas* canvas = MakeCanvas();
    // 340 wide with 5 + 5 padding: 330 available; 230 high with 10 + 0: 220.
    RectTransform* rt = MakeRect(canvas->GetTransform(), "grid", {0, 0}, {340, 230});
    auto* grid = rt->GetSceneObject()->AddComponent<GridLayoutGroup>();
    RectOffset pad;
    pad.left = 5;
    pad.right = 5;
    pad.top = 10;
    grid->SetPadding(pad);
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(row.constraint);
    grid->SetConstraintCount(row.count);
    for (int i = 0; i < 3; ++i)
        MakeRect(rt, ("cell" + std::to_string(i)).c_str(), {0, 0}, {10, 10});
    auto* helper = rt->GetSceneObject()->AddComponent<GridLayoutHelper>();
    helper->type = GridLayoutHelper::HelperType::Horizontal;
    helper->horizontalHelper = {row.flex, row.minUse, row.maxUse, row.min, row.max};
    helper->Apply();
    // Each row checks both values, so a helper that stretches the spacing must leave the cells
    // alone, and the other way round.
    EXPECT_NEAR(grid->Spacing().x, row.spacing, 0.01f);
    EXPECT_NEAR(grid->CellSize().x, row.cell, 0.01f);
    EXPECT_FLOAT_EQ(grid->Spacing().y, 10.f); // the other axis untouched
    // The children were laid out along the axis with the new cells.
    EXPECT_NEAR(rt->GetChild(0)->GetSceneObject()->GetComponent<RectTransform>()->GetRect().width, row.cell,
                0.01f);

    // The vertical helper: 220 available fits 2 rows of 100 with 10 between; spacing stretches to 20.
    helper->type = GridLayoutHelper::HelperType::Vertical;
    helper->verticalHelper = {Flex::Spacing, false, false, 0, 0};
    // Only the unconstrained rows are checked here. The horizontal pass left the vertical spacing
    // at 10, so the count of two starts from that value.
    if (row.constraint == Con::Flexible)
    {
        helper->Apply();
        EXPECT_NEAR(grid->Spacing().y, 20.f, 0.01f);
    }
}

// Three columns fit, as 3 * 100 + 2 * 10 = 320. Stretched spacing is (330 - 300) / 2 = 15, or 12
// with the maximum, and a stretched cell (330 - 20) / 3 = 103.333. Four fixed columns would need a
// spacing of -23.3, which the minimum raises to 0. Two give cells of (330 - 10) / 2 = 160, capped
// to 120 where a maximum is used. A fixed row count leaves the columns to be fitted.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridFitting,
    ::testing::Values(
        GridRow{"None", Flex::None, Con::Flexible, 1, false, 0, false, 0, 10, 100},
        GridRow{"Spacing", Flex::Spacing, Con::Flexible, 1, false, 0, false, 0, 15, 100},
        GridRow{"Cell", Flex::Cell, Con::Flexible, 1, false, 0, false, 0, 10, 103.333f},
        GridRow{"SpacingMax", Flex::Spacing, Con::Flexible, 1, false, 0, true, 12, 12, 100},
        GridRow{"FixedFourSpacingMin", Flex::Spacing, Con::FixedColumnCount, 4, true, 0, false, 0, 0, 100},
        GridRow{"FixedTwoCellMax", Flex::Cell, Con::FixedColumnCount, 2, false, 0, true, 120, 10, 120},
        GridRow{"FixedTwoCell", Flex::Cell, Con::FixedColumnCount, 2, false, 0, false, 0, 10, 160},
        GridRow{"FixedRowsKeepColumnsFlexible", Flex::Cell, Con::FixedRowCount, 1, false, 0, false, 0, 10,
                103.333f}),
    [](const auto& info) { return info.param.name; });

TEST(GridLayoutHelperTest, FittingCountsWithZeroAndNegativeSteps)
{
    struct Row
    {
        float available, cell, spacing;
        int expected;
    };
    // The last cell needs no gap after it, so 100 fits into 100 despite a spacing of 10. Where
    // cell plus spacing is zero or less, dividing by it would make no sense: the count is 1 if a
    // single cell fits and 0 if the space is negative.
    for (const Row& r : {Row{330, 100, 10, 3}, Row{330, 110, 0, 3}, Row{330, 400, 10, 0}, Row{330, 0, 0, 1},
                         Row{330, -5, 2, 1}, Row{330, 10, -10, 1}, Row{-5, 0, 0, 0}, Row{100, 100, 10, 1}})
        EXPECT_EQ(GridLayoutHelper::FittingCount(r.available, r.cell, r.spacing), r.expected)
            << r.available << " " << r.cell << " " << r.spacing;
}

TEST_F(ShapesTest, DashedOutlineDotsQuadsAndRunningRound)
{
    RectTransform* rt = MakeRect(canvas->GetTransform(), "outline", {0, 0}, {100, 100});
    auto* outline = rt->GetSceneObject()->AddComponent<UIDashedOutline>();
    outline->useDotSpacing = true; // circumference 400, a dot and its gap 30: 13 dots
    const UiMesh& mesh = outline->Mesh();
    ASSERT_TRUE(outline->roundedRect().has_value());
    EXPECT_FLOAT_EQ(outline->roundedRect()->circumference(), 400.f);
    EXPECT_EQ(outline->DotCount(), 13);
    ASSERT_EQ(mesh.positions.size(), 13u * 4u);
    // Every quad sits centred on the outline, 20 long and 10 across.
    for (size_t q = 0; q < 13; ++q)
    {
        // Corners 0 and 2 of a quad lie opposite each other, so their midpoint is the centre and
        // their distance the diagonal, about 22.36 for 20 by 10.
        const Vector3 a = mesh.positions[q * 4], c = mesh.positions[q * 4 + 2];
        const Vector3 centre = (a + c) * 0.5f;
        // On a square of half side 50, the larger of the two absolute coordinates is 50 anywhere
        // on the edge, whichever side the dot is on.
        const float onEdge = std::max(std::abs(centre.x), std::abs(centre.y));
        EXPECT_NEAR(onEdge, 50.f, 0.01f) << q;
        EXPECT_NEAR((c - a).Magnitude(), std::sqrt(20.f * 20.f + 10.f * 10.f), 0.01f) << q;
    }
    EXPECT_EQ(mesh.uvs[0], Vector2(0, 0));
    EXPECT_EQ(mesh.uvs[2], Vector2(1, 1));

    // A fixed count, and steps of 0 or less that draw nothing.
    outline->useDotSpacing = false;
    outline->dotCount = 4;
    // The fields are written directly, so the mesh has to be marked for rebuilding before it is
    // read again. DotCount further down needs no such mark.
    outline->SetVerticesDirty();
    EXPECT_EQ(outline->Mesh().positions.size(), 16u);
    outline->useDotSpacing = true;
    for (const Vector2 size : {Vector2(10, 0), Vector2(10, -5)})
    {
        outline->dotSize = size;
        outline->SetVerticesDirty();
        EXPECT_EQ(outline->DotCount(), 0);
        EXPECT_TRUE(outline->Mesh().positions.empty());
    }
    outline->dotSize = {10, 20};
    // The spacing is counted in dot lengths: -1 takes away the whole length of 20 and leaves a
    // step of 0, while 0.5 gives the gap of 10 used above.
    outline->dotSpacing = -1.f;
    EXPECT_EQ(outline->DotCount(), 0);
    outline->dotSpacing = 0.5f;

    // Running round: half a circumference a second moves every dot 200 along.
    outline->SetVerticesDirty();
    const Vector3 before = outline->Mesh().positions[0];
    outline->rotationSpeed = 0.5f;
    world.StepSeconds(1.f);
    // The shift is a fraction of the circumference: 0.5 of 400 is 200 units.
    EXPECT_NEAR(outline->rotationShift, 0.5f, 0.02f);
    EXPECT_NE(outline->Mesh().positions[0], before);
    outline->rotationSpeed = 0.f;
    outline->rotationShift = 0.f;
    outline->rotationInCircumference = true;
    outline->rotationSpeed = 100.f; // local units a second
    outline->ShiftRotation(1.f, true);
    // With the speed in local units, 100 of 400 units make a shift of 0.25.
    EXPECT_NEAR(outline->rotationShift, 0.25f, 1e-5f);
    // The shift alone does not move the drawn dots; the mesh must also be marked for rebuilding.
    EXPECT_TRUE(outline->VerticesDirty());
}

TEST_F(ShapesTest, ForcerPanelsAroundATargetAndAfterItIsGone)
{
    RectTransform* area = MakeRect(canvas->GetTransform(), "forcer", {0, 0}, {540, 960});
    auto* forcer = area->GetSceneObject()->AddComponent<UIForcer>();
    // Builds the root and its four panels. The second call further down must find them again, or
    // the root would end up with eight children.
    forcer->Reset();
    ASSERT_NE(forcer->blockerRoot.Get(), nullptr);
    // Each panel's pivot lies on the side facing the target, so its local position is simply the
    // target's edge on that side.
    EXPECT_EQ(forcer->blockerTop->Pivot(), Vector2(0.5f, 0.f));
    EXPECT_EQ(forcer->blockerLeft->Pivot(), Vector2(1.f, 0.5f));
    EXPECT_EQ(forcer->blockerRight->Pivot(), Vector2(0.f, 0.5f));
    EXPECT_EQ(forcer->blockerBottom->Pivot(), Vector2(0.5f, 1.f));
    forcer->Reset(); // finds what it built
    EXPECT_EQ(forcer->blockerRoot->ChildCount(), 4u);
    for (RectTransform* panel : {forcer->blockerTop.Get(), forcer->blockerLeft.Get(),
                                 forcer->blockerRight.Get(), forcer->blockerBottom.Get()})
        panel->GetSceneObject()->AddComponent<UiImage>()->SetColor(Color(0.2f, 0.2f, 0.4f, 1.f));

    RectTransform* target = MakeRect(canvas->GetTransform(), "target", {100, 50}, {80, 40});
    target->GetSceneObject()->AddComponent<UiImage>()->SetColor(Color(1.f, 0.8f, 0.f, 1.f));
    // Hidden first, so that Show is seen to switch the forcer on and not just to find it active.
    forcer->Hide();
    EXPECT_FALSE(forcer->IsActive());
    forcer->Show(target);
    EXPECT_TRUE(forcer->IsActive());
    // The target spans x 60..140 and y 30..70 from the area's centre.
    EXPECT_NEAR(forcer->blockerTop->LocalPosition().y, 70.f, 0.01f);
    EXPECT_NEAR(forcer->blockerBottom->LocalPosition().y, 30.f, 0.01f);
    EXPECT_NEAR(forcer->blockerLeft->LocalPosition().x, 60.f, 0.01f);
    EXPECT_NEAR(forcer->blockerRight->LocalPosition().x, 140.f, 0.01f);

    Graphics::RenderFrame();
    const RenderTexture* screen = Graphics::Screen();
    // The target's offset of (100, 50) is added to the screen centre (270, 480). A colour part of
    // 0.8 becomes 204, and the panels' 0.2 and 0.4 become 51 and 102.
    EXPECT_EQ(screen->GetTexel(270 + 100, 480 + 50), Color32(255, 204, 0, 255)); // the target shows
    EXPECT_EQ(screen->GetTexel(20, 20), Color32(51, 51, 102, 255));              // the rest is covered
    EXPECT_EQ(screen->GetTexel(270 + 100, 480 + 200), Color32(51, 51, 102, 255));
    EXPECT_TRUE(testsupport::WriteScreenshot(*screen, "ui-forcer"));

    // Following the target each frame, and staying put once it is gone.
    forcer->autoUpdate = true;
    // The target now spans x -140 to -60, so the right panel has to start at -60.
    target->SetAnchoredPosition({-100, 50});
    world.Step();
    EXPECT_NEAR(forcer->blockerRight->LocalPosition().x, -60.f, 0.01f);
    Object::Destroy(target->GetSceneObject());
    // Lets the removal take effect and the automatic update run without a target, before the same
    // update is called by hand.
    world.Step(2);
    forcer->UpdateForcerArea();
    EXPECT_NEAR(forcer->blockerRight->LocalPosition().x, -60.f, 0.01f);
    EXPECT_NEAR(forcer->blockerTop->LocalPosition().y, 70.f, 0.01f);
}
