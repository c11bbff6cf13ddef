#include "UiFixture.h"

#include "engine/core/Text.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>
#include <vector>

using namespace engine;
using uitest::UiFixture;

namespace
{

// A vertical scroll view over screen x 170..370, y 280..680 (the canvas centre is (270, 480)) whose
// content hangs from the view's top edge.
struct ScrollTest : UiFixture
{
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> positions; // vertical normalised position at each OnValueChanged

    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        RectTransform* view = MakeRect(canvas->GetTransform(), "Scroll View", {}, {200.f, 400.f});
        view->GetSceneObject()->AddComponent<UiImage>();
        scroll = view->GetSceneObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        content = MakeRect(view, "Content", {}, {200.f, 1200.f});
        SetContentPivot(1.f);
        content->GetSceneObject()->AddComponent<UiImage>();
        scroll->SetContent(content);
        scroll->OnValueChanged().AddListener([this](Vector2 p) { positions.push_back(p.y); });
        world.Step();
    }
    // Anchors the content at the view's top (1), middle or bottom (0) by its own matching edge.
    void SetContentPivot(float y)
    {
        content->SetAnchorMin({0.5f, y});
        content->SetAnchorMax({0.5f, y});
        content->SetPivot({0.5f, y});
        content->SetAnchoredPosition({0.f, 0.f});
    }
    float ContentY() const { return content->AnchoredPosition().y; }
    void Press(Vector2 p)
    {
        Pointer(DisplayEventType::PointerDown, p.x, p.y);
        world.Step();
    }
    void MoveTo(Vector2 p)
    {
        Pointer(DisplayEventType::PointerMove, p.x, p.y);
        world.Step();
    }
    void Release(Vector2 p)
    {
        Pointer(DisplayEventType::PointerUp, p.x, p.y);
        world.Step();
    }
    // Presses at (x, fromY), then moves `step` up per frame for `frames` frames without releasing.
    void DragUp(float fromY, float step, int frames, float x = 270.f)
    {
        Press({x, fromY});
        for (int i = 1; i <= frames; ++i)
            MoveTo({x, fromY + step * static_cast<float>(i)});
    }
};

TEST_F(ScrollTest, DragMovesTheContentAlongTheScrollingAxisOnly)
{
    scroll->SetInertia(false);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f);
    // The drag starts where it passes the threshold (y 420); the sideways part is ignored.
    Press({270.f, 400.f});
    MoveTo({280.f, 420.f});
    MoveTo({300.f, 520.f});
    MoveTo({320.f, 620.f});
    Release({320.f, 620.f});
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0.f, 200.f));
    // 800 of the content is hidden; 200 of it is now above the view.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.75f);
    EXPECT_EQ(positions, (std::vector<float>{0.875f, 0.75f}));

    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(ContentY(), 800.f);
    scroll->SetNormalizedPosition({0.5f, 0.25f});
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0.f, 600.f));
    world.Step(5);
    EXPECT_EQ(content->AnchoredPosition(), Vector2(0.f, 600.f));
}

TEST_F(ScrollTest, ReleasedPastAnEndSettlesWithinTheBounds)
{
    using Move = ScrollRect::MovementType;
    struct Row
    {
        const char* name;
        Move type;
        bool inertia;
        float start; // content position before the drag
        float step;  // finger movement per frame, 8 frames: down past the top or up past the bottom
        float rest;  // where it ends up
    };
    const Row rows[] = {
        {"clamped, pulled down", Move::Clamped, true, 0.f, -40.f, 0.f},
        {"clamped, flung up", Move::Clamped, true, 500.f, 80.f, 800.f},
        {"elastic, pulled down", Move::Elastic, true, 0.f, -40.f, 0.f},
        {"elastic without inertia, pulled down", Move::Elastic, false, 0.f, -40.f, 0.f},
        {"elastic, flung up", Move::Elastic, true, 500.f, 80.f, 800.f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        scroll->SetMovementType(row.type);
        scroll->SetInertia(row.inertia);
        content->SetAnchoredPosition({0.f, row.start});
        scroll->StopMovement();
        world.Step();

        const float from = row.step < 0.f ? 600.f : 300.f;
        DragUp(from, row.step, 8);
        // The drag begins at the first move; seven steps are felt.
        const float felt = std::fabs(row.start + 7.f * row.step - row.rest);
        if (row.type == Move::Clamped)
        {
            EXPECT_FLOAT_EQ(ContentY(), row.rest);
        }
        else // past the end, but less far than the finger
        {
            EXPECT_GT(std::fabs(ContentY() - row.rest), 1.f);
            EXPECT_LT(std::fabs(ContentY() - row.rest), felt - 1.f);
        }
        Release({270.f, from + 8.f * row.step});
        for (int frame = 0; frame < 120; ++frame)
        {
            if (row.type == Move::Clamped)
            {
                ASSERT_TRUE(ContentY() >= 0.f && ContentY() <= 800.f)
                    << "frame " << frame << " y " << ContentY();
            }
            world.Step();
        }
        EXPECT_NEAR(ContentY(), row.rest, 0.01f);
        EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
        const float settled = ContentY();
        world.Step(10);
        EXPECT_EQ(ContentY(), settled);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), row.rest == 0.f ? 1.f : 0.f, 1e-4f);
    }
}

TEST_F(ScrollTest, PullPastAnEndFollowsTheFingerEverMoreSlowly)
{
    DragUp(600.f, -50.f, 8);
    // Past the top (above 1), by ever smaller steps for the same finger movement.
    const std::vector<float> pulled = positions;
    Release({270.f, 200.f});
    ASSERT_EQ(pulled.size(), 7u);
    float previous = 1.f, previousStep = 1e9f;
    for (size_t i = 0; i < pulled.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GT(pulled[i], previous);
        EXPECT_LT(pulled[i] - previous, previousStep);
        previousStep = pulled[i] - previous;
        previous = pulled[i];
    }
}

TEST_F(ScrollTest, InertiaDecaysByTheRatePerSecondToRest)
{
    content->SetSizeDelta({200.f, 100000.f});
    scroll->SetDecelerationRate(0.135f);
    world.Step();
    DragUp(300.f, 60.f, 6);
    Release({270.f, 660.f});
    const float v0 = scroll->Velocity().y;
    ASSERT_GT(v0, 100.f);
    float previous = v0, y = ContentY();
    for (int frame = 0; frame < 60; ++frame)
    {
        world.Step();
        const float v = scroll->Velocity().y;
        ASSERT_LT(v, previous) << "frame " << frame;
        ASSERT_GT(ContentY(), y) << "frame " << frame;
        previous = v;
        y = ContentY();
    }
    EXPECT_NEAR(previous / v0, 0.135f, 1e-3f);
    world.StepSeconds(6.f);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
    const float rest = ContentY();
    world.Step(5);
    EXPECT_EQ(ContentY(), rest);

    // A press stops a coasting view at once.
    DragUp(300.f, 60.f, 6);
    Release({270.f, 660.f});
    world.Step(3);
    Press({270.f, 400.f});
    const float held = ContentY();
    world.Step(5);
    EXPECT_EQ(ContentY(), held);
    Release({270.f, 400.f});
}

TEST_F(ScrollTest, ContentShorterThanTheViewStaysAtItsPivotEnd)
{
    for (const float pivot : {1.f, 0.5f, 0.f})
    {
        SCOPED_TRACE(Format("pivot {0}", pivot));
        SetContentPivot(pivot);
        content->SetSizeDelta({200.f, 100.f});
        world.Step(30);
        EXPECT_FLOAT_EQ(ContentY(), 0.f);
        DragUp(400.f, 30.f, 4);
        Release({270.f, 520.f});
        world.Step(120);
        EXPECT_NEAR(ContentY(), 0.f, 0.01f);
    }
}

struct ScrollbarTest : ScrollTest
{
    Scrollbar* bar = nullptr;
    RectTransform* handle = nullptr;

    // A bar over screen x 380..400, y 280..680, beside the view.
    void SetUp() override
    {
        ScrollTest::SetUp();
        scroll->SetInertia(false);
        RectTransform* rt = MakeRect(canvas->GetTransform(), "Scrollbar", {120.f, 0.f}, {20.f, 400.f});
        rt->GetSceneObject()->AddComponent<UiImage>();
        bar = rt->GetSceneObject()->AddComponent<Scrollbar>();
        bar->SetDirection(Scrollbar::Direction::BottomToTop);
        RectTransform* area = MakeRect(rt, "Sliding Area", {}, {});
        area->SetAnchorMin({0.f, 0.f});
        area->SetAnchorMax({1.f, 1.f});
        handle = MakeRect(area, "Handle", {}, {});
        handle->GetSceneObject()->AddComponent<UiImage>();
        bar->SetHandleRect(handle);
        scroll->SetVerticalScrollbar(bar);
        world.Step();
    }
};

TEST_F(ScrollbarTest, BarFollowsTheViewAndDrivesIt)
{
    EXPECT_FLOAT_EQ(bar->Value(), 1.f);
    EXPECT_FLOAT_EQ(bar->Size(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().y, 2.f / 3.f);
    EXPECT_FLOAT_EQ(handle->AnchorMax().y, 1.f);

    DragUp(400.f, 100.f, 3);
    Release({270.f, 700.f});
    EXPECT_FLOAT_EQ(bar->Value(), 0.75f);

    // A press on the bar below the handle brings the view to the bottom.
    Press({390.f, 290.f});
    Release({390.f, 290.f});
    EXPECT_FLOAT_EQ(bar->Value(), 0.f);
    EXPECT_FLOAT_EQ(ContentY(), 800.f);
    // Dragging the handle by half its travel scrolls by half the hidden part.
    Press({390.f, 340.f});
    MoveTo({390.f, 360.f});
    MoveTo({390.f, 473.33333f});
    Release({390.f, 473.33333f});
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
    EXPECT_NEAR(ContentY(), 400.f, 0.05f);
}

TEST_F(ScrollbarTest, BarFollowsAContentResize)
{
    content->SetSizeDelta({200.f, 2400.f});
    world.Step();
    EXPECT_FLOAT_EQ(bar->Size(), 1.f / 6.f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 1000.f);
    content->SetSizeDelta({200.f, 1800.f}); // the same 1000 now above the view, of 1400 hidden
    world.Step();
    EXPECT_FLOAT_EQ(bar->Size(), 2.f / 9.f);
    EXPECT_FLOAT_EQ(bar->Value(), 1.f - 1000.f / 1400.f);
}

TEST_F(ScrollbarTest, BarNoLongerDrivesADisabledOrDestroyedView)
{
    scroll->SetEnabled(false);
    Press({390.f, 290.f});
    Release({390.f, 290.f});
    EXPECT_FLOAT_EQ(ContentY(), 0.f);
    scroll->SetEnabled(true);
    world.Step();
    EXPECT_FLOAT_EQ(bar->Value(), 1.f);

    Object::Destroy(scroll->GetSceneObject());
    world.Step();
    EXPECT_EQ(bar->OnValueChanged().ListenerCount(), 0u);
    Press({390.f, 290.f});
    Release({390.f, 290.f});
    EXPECT_FLOAT_EQ(bar->Value(), 0.f);
}

} // namespace
