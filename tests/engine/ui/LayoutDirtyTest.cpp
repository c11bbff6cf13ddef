/*
 * Checks that the canvas is laid out only after a change, and that the pass after a change puts
 * the rectangles where a full pass would. Tests build the same board, step until it settles,
 * change something between frames, then look at rectangles and at the pass counter, relative to
 * its value once settled. A pass that moves rectangles is followed by another that finds the
 * layout settled, so one change can cost two passes.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using uitest::UiFixture;

namespace
{

// A canvas holding two columns side by side, rows in the first, a label sized to its text in the
// second, and a bar stretched over the bottom of the screen.
struct Board
{
    Canvas* canvas = nullptr;
    RectTransform* left = nullptr;
    RectTransform* right = nullptr;
    std::vector<RectTransform*> rows;
    Text* label = nullptr;
    RectTransform* bar = nullptr;
};

Board MakeBoard()
{
    Board b;
    b.canvas = UiFixture::MakeCanvas();
    auto* scaler = b.canvas->GetSceneObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540.f, 960.f});
    RectTransform* root = b.canvas->GetRectTransform();
    // Goes through pointers to the board's own fields, so each new column is stored straight into
    // left or right.
    for (RectTransform** column : {&b.left, &b.right})
    {
        *column =
            UiFixture::MakeRect(root, "Column", {column == &b.left ? -120.f : 120.f, 0.f}, {200.f, 0.f});
        auto* v = (*column)->GetSceneObject()->AddComponent<VerticalLayoutGroup>();
        v->SetSpacing(10.f);
        // With forced expansion off, rows keep their preferred heights, and the fitter below sizes
        // the column to their sum.
        v->SetChildForceExpandHeight(false);
        (*column)->GetSceneObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
    }
    // The left column comes to 30 + 50 + 70 plus two gaps of 10, so 170 high, the height that
    // later checks start from.
    for (const float h : {30.f, 50.f, 70.f})
    {
        RectTransform* row = UiFixture::MakeRect(b.left, "Row", {}, {});
        row->GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(h);
        b.rows.push_back(row);
    }
    RectTransform* labelRect = UiFixture::MakeRect(b.right, "Label", {}, {});
    // The group passes on the preferred width of the text and the fitter applies it to the label,
    // so a new text or font size has to travel up to the parent.
    auto* row = labelRect->GetSceneObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    labelRect->GetSceneObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* textRect = UiFixture::MakeRect(labelRect, "Text", {}, {});
    b.label = textRect->GetSceneObject()->AddComponent<Text>();
    b.label->SetText("ab");
    b.bar = UiFixture::MakeRect(root, "Bar", {}, {0.f, 40.f});
    b.bar->SetAnchorMin({0.f, 0.f});
    b.bar->SetAnchorMax({1.f, 0.f});
    // Sits under the bar with no layout group above it, so a new bar width has to reach it through
    // its anchors.
    RectTransform::Ensure(*SceneObject::Create("Tip", b.bar))->SetAnchorMax({1.f, 1.f});
    return b;
}

// Every rectangle of the canvas in world space, depth first.
void Collect(const Transform& t, std::vector<Vector3>& out)
{
    // A plain Transform adds no corners, but its children are still visited. Nothing here tests
    // for inactive objects, so hiding a row does not by itself shorten the list.
    if (const auto* rt = dynamic_cast<const RectTransform*>(&t))
        for (const Vector3& c : rt->GetWorldCorners())
            out.push_back(c);
    for (size_t i = 0; i < t.ChildCount(); ++i)
        Collect(*t.GetChild(i), out);
}

// The order follows the hierarchy, so two lists match only if the children also stand in the same
// order.
std::vector<Vector3> Corners(const Board& b)
{
    std::vector<Vector3> out;
    Collect(*b.canvas->GetTransform(), out);
    return out;
}

// One case of the test below: the change gets a settled board and has to alter its corners, or the
// case fails.
struct Change
{
    const char* name;
    std::function<void(Board&)> apply;
};

class LayoutDirtyTest : public UiFixture, public ::testing::WithParamInterface<Change>
{
};

// A change made between frames shows in the next frame exactly as a full layout of the whole tree would
// place it, and once the layout has settled the frames after it lay nothing out.
TEST_P(LayoutDirtyTest, AChangeIsLaidOutInTheNextFrameAsAFullPassWould)
{
    Board b = MakeBoard();
    world.Step(2);
    const std::vector<Vector3> before = Corners(b);
    const uint64_t settled = UiSystem::CanvasPasses();
    world.Step(3);
    EXPECT_EQ(UiSystem::CanvasPasses(), settled) << "nothing changed, yet the canvas was laid out";

    GetParam().apply(b);
    world.Step();
    const std::vector<Vector3> after = Corners(b);
    EXPECT_NE(after, before) << "the change moved nothing, so the case proves nothing";
    EXPECT_EQ(UiSystem::CanvasPasses(), settled + 1) << "one change, one pass in its frame";
    world.Step(3);
    EXPECT_LE(UiSystem::CanvasPasses(), settled + 2) << "the layout does not settle";

    // Names no rectangle, so the whole tree is laid out again; anything the smaller pass left
    // stale would show as a different corner.
    LayoutRebuilder::MarkLayoutDirty();
    world.Step();
    EXPECT_EQ(Corners(b), after) << "a full pass places the tree differently";
    // Read after the full pass. That pass moved nothing, so no follow-up may come.
    const uint64_t again = UiSystem::CanvasPasses();
    world.Step(2);
    EXPECT_EQ(UiSystem::CanvasPasses(), again);
}

// Worked heights for the left column, from 170: RowHeight gives 185, RowDeactivated 110 because a
// gap goes with the row, and GroupSpacing 158.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutDirtyTest,
    ::testing::Values(
        Change{"RowHeight", [](Board& b)
               { b.rows[0]->GetSceneObject()->GetComponent<LayoutElement>()->SetPreferredHeight(45.f); }},
        Change{"RowDeactivated", [](Board& b) { b.rows[1]->GetSceneObject()->SetActive(false); }},
        Change{"RowReparented", [](Board& b) { b.rows[0]->SetParent(b.right, false); }},
        Change{"RowMovedFirst", [](Board& b) { b.rows[2]->SetAsFirstSibling(); }},
        Change{"RowDestroyed", [](Board& b) { Object::DestroyImmediate(b.rows[1]->GetSceneObject()); }},
        Change{"RowAdded",
               [](Board& b)
               {
                   // A row of 20 and one more gap take the column from 170 to 200.
                   RectTransform* row = UiFixture::MakeRect(b.left, "Row", {}, {});
                   row->GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(20.f);
               }},
        Change{"ElementDisabled", [](Board& b)
               { b.rows[2]->GetSceneObject()->GetComponent<LayoutElement>()->SetEnabled(false); }},
        Change{"GroupSpacing", [](Board& b)
               { b.left->GetSceneObject()->GetComponent<VerticalLayoutGroup>()->SetSpacing(4.f); }},
        Change{"LabelText", [](Board& b) { b.label->SetText("a much longer label"); }},
        Change{"LabelFontSize", [](Board& b) { b.label->SetFontSize(30); }},
        Change{"ScreenResized", [](Board&) { Screen::SetSize(720, 960); }},
        Change{"ColumnMoved",
               [](Board& b) {
                   b.left->SetAnchoredPosition({-100.f, 20.f});
               }},
        Change{"ColumnPivot",
               [](Board& b) {
                   b.left->SetPivot({0.f, 1.f});
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

using LayoutPassTest = UiFixture;

TEST_F(LayoutPassTest, AChangeIsLaidOutInTheNextPassAndCheckedOnceMore)
{
    Board b = MakeBoard();
    world.Step(3);
    const uint64_t settled = UiSystem::CanvasPasses();
    b.rows[0]->GetSceneObject()->GetComponent<LayoutElement>()->SetPreferredHeight(10.f);
    // Until the next pass the rows stand where the last one put them.
    EXPECT_FLOAT_EQ(b.left->GetRect().height, 170.f);
    world.Step();
    // 10 + 50 + 70 and two gaps of 10.
    EXPECT_FLOAT_EQ(b.left->GetRect().height, 150.f);
    EXPECT_EQ(UiSystem::CanvasPasses(), settled + 1);
    // The pass moved rectangles, so the next one runs to find the layout settled; then none.
    world.Step(3);
    EXPECT_EQ(UiSystem::CanvasPasses(), settled + 2);
    // Values set again unchanged are no change.
    b.rows[0]->GetSceneObject()->GetComponent<LayoutElement>()->SetPreferredHeight(10.f);
    b.label->SetText("ab");
    b.left->SetSizeDelta(b.left->SizeDelta());
    b.left->GetSceneObject()->SetActive(true);
    world.Step(2);
    EXPECT_EQ(UiSystem::CanvasPasses(), settled + 2);
}

TEST_F(LayoutPassTest, ReactivatedRowsTakeTheirPlaceAgain)
{
    Board b = MakeBoard();
    world.Step(2);
    const std::vector<Vector3> shown = Corners(b);
    b.rows[0]->GetSceneObject()->SetActive(false);
    world.Step();
    // 50 + 70 and a single gap: an inactive row gives up its spacing too.
    EXPECT_FLOAT_EQ(b.left->GetRect().height, 130.f);
    b.rows[0]->GetSceneObject()->SetActive(true);
    world.Step();
    // Matches only if the row returns to the top of the column, so hiding it must not cost it its
    // place among its siblings.
    EXPECT_EQ(Corners(b), shown);
}

} // namespace
