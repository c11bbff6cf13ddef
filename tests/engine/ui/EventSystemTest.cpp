/*
 * Sends pointer events at screen positions and checks which interface object reacts: clicks,
 * drags, groups that block or let through, and the query for a pointer over the interface. A step
 * follows each Pointer call, so events are handled one per frame and in order. Rectangles are
 * placed by their offset from the canvas centre, while pointers use screen points, so offset 0,0
 * is met at 270,480.
 */
#include "UiFixture.h"

#include "engine/core/Text.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

#include <string>
#include <vector>

using namespace engine;
using uitest::UiFixture;

namespace
{

/// Records every drag callback with the positions it saw.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
  public:
    std::vector<std::string> calls;
    void OnBeginDrag(PointerEventData& d) override { calls.push_back("begin " + Describe(d)); }
    void OnDrag(PointerEventData& d) override { calls.push_back("drag " + Describe(d)); }
    void OnEndDrag(PointerEventData& d) override { calls.push_back("end " + Describe(d)); }

  private:
    // Writes the position, then the delta after "d" and the start of the press after "p". The drag
    // test compares these strings whole, so a change of format breaks its expected list.
    static std::string Describe(const PointerEventData& d)
    {
        return Format("{0},{1} d{2},{3} p{4},{5}", d.position.x, d.position.y, d.delta.x, d.delta.y,
                      d.pressPosition.x, d.pressPosition.y);
    }
};

struct EventSystemTest : UiFixture
{
    Canvas* canvas = nullptr;
    void SetUp() override
    {
        // The override replaces the base version, so that has to be called by hand.
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // A button centred at screen point `center` (the canvas centre is (270, 480)).
    Button* MakeButton(Transform* parent, const char* name, Vector2 center, Vector2 size, int* clicks)
    {
        // This also holds for a parent centred on the canvas, as in the group test; under a parent
        // placed elsewhere the button would be off by the parent's own offset.
        RectTransform* rt = MakeRect(parent, name, center - Vector2(270.f, 480.f), size);
        rt->GetSceneObject()->AddComponent<UiImage>();
        auto* b = rt->GetSceneObject()->AddComponent<Button>();
        // The listener keeps the bare pointer, so the counter must outlive the last tap.
        b->OnClick().AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(EventSystemTest, ClickGoesToTheTopMostButtonOnly)
{
    int below = 0, above = 0;
    MakeButton(canvas->GetTransform(), "Below", {270.f, 480.f}, {200.f, 200.f}, &below);
    MakeButton(canvas->GetTransform(), "Above", {300.f, 480.f}, {200.f, 200.f}, &above);
    // Below spans x 170 to 370 and Above 200 to 400.
    Tap(280.f, 480.f); // both cover it; the later sibling draws on top
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap(180.f, 480.f); // only the lower one
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(EventSystemTest, PressMovedOffBeforeReleaseIsNoClick)
{
    int clicks = 0;
    MakeButton(canvas->GetTransform(), "Button", {270.f, 480.f}, {100.f, 100.f}, &clicks);
    Pointer(DisplayEventType::PointerDown, 270.f, 480.f);
    world.Step();
    // The button ends at x = 320, so both this move and the release are outside it.
    Pointer(DisplayEventType::PointerMove, 450.f, 480.f);
    world.Step();
    Pointer(DisplayEventType::PointerUp, 450.f, 480.f);
    world.Step();
    EXPECT_EQ(clicks, 0);
    // Moving inside the button keeps the click.
    Pointer(DisplayEventType::PointerDown, 260.f, 480.f);
    world.Step();
    Pointer(DisplayEventType::PointerMove, 264.f, 484.f);
    world.Step();
    Pointer(DisplayEventType::PointerUp, 264.f, 484.f);
    world.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragReportsDeltasPastTheThreshold)
{
    RectTransform* panel = MakeRect(canvas->GetTransform(), "Panel", {0.f, 0.f}, {400.f, 400.f});
    panel->GetSceneObject()->AddComponent<UiImage>();
    auto* recorder = panel->GetSceneObject()->AddComponent<DragRecorder>();
    Pointer(DisplayEventType::PointerDown, 200.f, 400.f);
    world.Step();
    Pointer(DisplayEventType::PointerMove, 205.f, 400.f); // under the 10 pixel threshold
    world.Step();
    // The delta counts from the last event at 205,400 and not from the press: 220 - 205 = 15.
    // Crossing the threshold reports a begin and a drag with the same values.
    Pointer(DisplayEventType::PointerMove, 220.f, 410.f);
    world.Step();
    Pointer(DisplayEventType::PointerMove, 250.f, 400.f);
    world.Step();
    // Released where the last move ended, hence the delta of 0,0 in the end call.
    Pointer(DisplayEventType::PointerUp, 250.f, 400.f);
    world.Step();
    const std::vector<std::string> expected = {"begin 220,410 d15,10 p200,400",
                                               "drag 220,410 d15,10 p200,400",
                                               "drag 250,400 d30,-10 p200,400", "end 250,400 d0,0 p200,400"};
    EXPECT_EQ(recorder->calls, expected);
}

TEST_F(EventSystemTest, NonInteractableGroupSwallowsClicks)
{
    int behind = 0, inside = 0;
    MakeButton(canvas->GetTransform(), "Behind", {270.f, 480.f}, {300.f, 300.f}, &behind);
    RectTransform* groupRect = MakeRect(canvas->GetTransform(), "Group", {0.f, 0.f}, {300.f, 300.f});
    auto* group = groupRect->GetSceneObject()->AddComponent<CanvasGroup>();
    // The tap still lands on Inside, which lies over Behind. The button does not react, yet the
    // tap is not passed on.
    group->SetInteractable(false);
    MakeButton(groupRect, "Inside", {270.f, 480.f}, {100.f, 100.f}, &inside);
    Tap(270.f, 480.f);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(behind, 0);
    // A group that lets raycasts through hands the tap to what lies behind.
    group->SetBlocksRaycasts(false);
    Tap(270.f, 480.f);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(behind, 1);
}

TEST_F(EventSystemTest, PointerOverInterfaceOnlyOverAPanel)
{
    // Offset 300 and height 200 put the panel at y 680 to 880, over the full width of 540.
    RectTransform* panel = MakeRect(canvas->GetTransform(), "Panel", {0.f, 300.f}, {540.f, 200.f});
    panel->GetSceneObject()->AddComponent<UiImage>();
    world.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUiElement(Vector2(270.f, 780.f)));
    EXPECT_FALSE(EventSystem::IsPointerOverUiElement(Vector2(270.f, 300.f)));
    Pointer(DisplayEventType::PointerDown, 270.f, 300.f);
    world.Step();
    // Asks by pointer id instead of position; 0 is the pointer that the events here move.
    EXPECT_FALSE(EventSystem::IsPointerOverUiElement(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUiElement());
    Pointer(DisplayEventType::PointerMove, 270.f, 800.f);
    world.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUiElement(0));
    EXPECT_FALSE(EventSystem::IsPointerOverUiElement(3)); // no such touch
}

} // namespace
