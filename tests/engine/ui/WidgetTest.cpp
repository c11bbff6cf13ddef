/*
 * Drives toggles, sliders, dropdowns and aspect ratio fitters as a user or a caller would, and
 * checks their state together with the events they raise. The fixtures build on each other:
 * WidgetTest adds a canvas and screen-point helpers, while ToggleTest and DropdownTest add a
 * ready-made widget whose listener records each change. Input goes through Tap or Drag, which step
 * the world, whereas setters are often checked with no step between. Comparing the whole recorded
 * list also catches events that should not have been raised.
 */
#include "UiFixture.h"

#include "engine/core/Text.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <string>
#include <vector>

using namespace engine;
using uitest::UiFixture;

namespace
{

// The canvas centre is screen point (270, 480); these helpers take screen points.
constexpr Vector2 kCentre{270.f, 480.f};

// Gives each test a canvas and one event log. The toggles of a test write to the same log, so the
// order of events between them can be checked as well.
struct WidgetTest : UiFixture
{
    Canvas* canvas = nullptr;
    std::vector<std::string> events;

    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    // Subtracting the canvas centre turns a screen point into an anchored position. This holds for
    // the canvas itself or a parent centred on it; under any other parent the element would be
    // shifted by that parent's offset. The image gives pointer hits something to land on.
    RectTransform* Element(const char* name, Vector2 screenCentre, Vector2 size, Transform* parent = nullptr)
    {
        RectTransform* rt =
            MakeRect(parent ? parent : canvas->GetTransform(), name, screenCentre - kCentre, size);
        rt->GetSceneObject()->AddComponent<UiImage>();
        return rt;
    }
    // Anchors at opposite corners with a zero size delta make the element take its parent's size
    // and follow its changes.
    static RectTransform* Stretched(RectTransform* parent, const char* name)
    {
        RectTransform* rt = MakeRect(parent, name, {}, {});
        rt->SetAnchorMin({0.f, 0.f});
        rt->SetAnchorMax({1.f, 1.f});
        return rt;
    }
    // Presses at `from`, drags through `path` one frame per point, and releases at the last point.
    void Drag(Vector2 from, const std::vector<Vector2>& path)
    {
        Pointer(DisplayEventType::PointerDown, from.x, from.y);
        world.Step();
        for (const Vector2& p : path)
        {
            Pointer(DisplayEventType::PointerMove, p.x, p.y);
            // Stepping after each move makes every point its own frame, so a listener can report
            // one value per point.
            world.Step();
        }
        // With an empty path the release happens where the press was, which makes the drag a plain
        // tap.
        const Vector2 last = path.empty() ? from : path.back();
        Pointer(DisplayEventType::PointerUp, last.x, last.y);
        world.Step();
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the
    // previous one.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
};

struct ToggleTest : WidgetTest
{
    // Builds a toggle with a smaller check image inside it and logs its changes as "name on" or
    // "name off". The starting state is set silently and the listener is added last, so setting up
    // a toggle leaves its own log entries out.
    Toggle* MakeToggle(const char* name, Vector2 screenCentre, bool on, ToggleGroup* group)
    {
        RectTransform* rt = Element(name, screenCentre, {80.f, 80.f});
        auto* toggle = rt->GetSceneObject()->AddComponent<Toggle>();
        RectTransform* check = MakeRect(rt, "Check", {}, {40.f, 40.f});
        auto* checkImage = check->GetSceneObject()->AddComponent<UiImage>();
        // The check covers the middle of the toggle, where the tests tap, so it must not take the
        // hit itself.
        checkImage->SetRaycastTarget(false);
        toggle->SetCheckGraphic(checkImage);
        toggle->SetIsOnWithoutNotify(on);
        toggle->SetGroup(group);
        // The listener keeps its own copy of the name, since it runs long after this call has
        // returned.
        const std::string n = name;
        toggle->OnValueChanged().AddListener([this, n](bool v)
                                             { events.push_back(n + (v ? " on" : " off")); });
        return toggle;
    }
};

TEST_F(ToggleTest, TapFlipsALooseToggleAndItsCheck)
{
    Toggle* t = MakeToggle("T", kCentre, false, nullptr);
    world.Step();
    EXPECT_FALSE(t->CheckGraphic()->Enabled());
    Tap(270.f, 480.f);
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(t->CheckGraphic()->Enabled());
    Tap(270.f, 480.f);
    EXPECT_FALSE(t->IsOn());
    EXPECT_FALSE(t->CheckGraphic()->Enabled());
    t->SetInteractable(false);
    Tap(270.f, 480.f);
    EXPECT_FALSE(t->IsOn());
    // The third tap met a toggle that was not interactable, so it left no entry.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"T on", "T off"}));
}

TEST_F(ToggleTest, GroupKeepsOneOnAndReportsTheSwitchOffFirst)
{
    auto* group = SceneObject::Create("Group", canvas->GetTransform())->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {100.f, 480.f}, true, group);
    Toggle* b = MakeToggle("B", {270.f, 480.f}, false, group);
    Toggle* c = MakeToggle("C", {440.f, 480.f}, false, group);
    world.Step();
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{});

    Tap(270.f, 480.f);
    // One tap changes two toggles, and the one switched off is reported before the one switched
    // on.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A off", "B on"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
    EXPECT_FALSE(a->CheckGraphic()->Enabled());

    Tap(270.f, 480.f); // the only one on stays on
    EXPECT_TRUE(b->IsOn());
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{});
    // The rule holds for callers too: neither setting the last toggle off nor asking the group to
    // clear itself has an effect while switching off is not allowed.
    b->SetIsOn(false);
    EXPECT_TRUE(b->IsOn());
    group->SetAllTogglesOff();
    EXPECT_TRUE(b->IsOn());

    c->SetIsOn(true);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"B off", "C on"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});
}

TEST_F(ToggleTest, GroupThatAllowsAllOffLetsTheLastGo)
{
    auto* group = SceneObject::Create("Group", canvas->GetTransform())->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(true);
    Toggle* a = MakeToggle("A", {100.f, 480.f}, true, group);
    Toggle* b = MakeToggle("B", {270.f, 480.f}, false, group);
    world.Step();

    Tap(100.f, 480.f);
    EXPECT_FALSE(a->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    Tap(270.f, 480.f);
    Tap(100.f, 480.f);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{a});
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    // In order: the tap on A clears it, B goes on, the second tap on A switches B off before A on,
    // and the group's own clearing reports A off.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A off", "B on", "B off", "A on", "A off"}));
    EXPECT_FALSE(b->IsOn());
}

TEST_F(ToggleTest, ToggleLeavingTheGroupNoLongerSwitchesOthers)
{
    auto* group = SceneObject::Create("Group", canvas->GetTransform())->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {100.f, 480.f}, true, group);
    Toggle* b = MakeToggle("B", {270.f, 480.f}, false, group);
    Toggle* c = MakeToggle("C", {440.f, 480.f}, false, group);
    world.Step();
    // Deactivating B takes it out of the group, so the tap on C involves only A and C.
    b->GetSceneObject()->SetActive(false);
    Tap(440.f, 480.f);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{c});
    Object::Destroy(a->GetSceneObject());
    world.Step();
    // An on toggle joining the group takes over.
    b->SetIsOnWithoutNotify(true);
    b->GetSceneObject()->SetActive(true);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A off", "C on", "C off"}));
}

TEST_F(ToggleTest, TogglesOutliveTheirGroup)
{
    auto* group = SceneObject::Create("Group", canvas->GetTransform())->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {100.f, 480.f}, true, group);
    Toggle* b = MakeToggle("B", {270.f, 480.f}, false, group);
    world.Step();
    // The group goes first while both toggles still refer to it. They must drop the reference, and
    // the later steps of deactivating, clearing the group and destroying a toggle must work
    // without it.
    Object::Destroy(group->GetSceneObject());
    world.Step();
    EXPECT_EQ(a->Group(), nullptr);
    Tap(100.f, 480.f); // loose now: the last one on may go off
    Tap(270.f, 480.f);
    b->GetSceneObject()->SetActive(false);
    b->SetGroup(nullptr);
    Object::Destroy(a->GetSceneObject());
    world.Step();
    // B going on did not touch A, and leaving after the group's end added no entries.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"A off", "B on"}));
}

// Runs the same pointer path over sliders of different direction, range and rounding. The press
// already moves the value, so a row expects five values: one for the press and four for the drag
// points. Neighbouring expected values differ, because setting an unchanged value raises no event.
TEST_F(WidgetTest, SliderFollowsThePressAndDrag)
{
    struct Row
    {
        const char* name;
        Slider::Direction direction;
        float min, max;
        bool whole;
        std::vector<float> expected; // after the press, then each drag point
    };
    // A track spans x 70..470 or y 280..680; the press is at 0.2 of it, then the drag.
    const std::vector<Vector2> path = {{390.f, 600.f}, {600.f, 700.f}, {0.f, 100.f}, {270.f, 480.f}};
    // In the reversed row the press at 0.2 counts as 0.8 from the right, so the value is -1 + 0.8
    // * 2 = 0.6. In the upward row 0.2 * 4 = 0.8 rounds to 1 and 0.8 * 4 = 3.2 rounds to 3.
    const Row rows[] = {
        {"plain", Slider::Direction::LeftToRight, 0.f, 1.f, false, {0.2f, 0.8f, 1.f, 0.f, 0.5f}},
        {"whole range", Slider::Direction::LeftToRight, 10.f, 20.f, true, {12.f, 18.f, 20.f, 10.f, 15.f}},
        {"reversed", Slider::Direction::RightToLeft, -1.f, 1.f, false, {0.6f, -0.6f, -1.f, 1.f, 0.f}},
        {"upwards whole", Slider::Direction::BottomToTop, 0.f, 4.f, true, {1.f, 3.f, 4.f, 0.f, 2.f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const bool vertical = row.direction == Slider::Direction::BottomToTop;
        RectTransform* rt =
            Element("Slider", kCentre, vertical ? Vector2(40.f, 400.f) : Vector2(400.f, 40.f));
        auto* slider = rt->GetSceneObject()->AddComponent<Slider>();
        RectTransform* area = Stretched(rt, "Handle Slide Area");
        RectTransform* handle = MakeRect(area, "Handle", {}, {20.f, 20.f});
        slider->SetDirection(row.direction);
        slider->SetMinValue(row.min);
        slider->SetMaxValue(row.max);
        slider->SetWholeNumbers(row.whole);
        slider->SetHandleRect(handle);
        // Starts at the minimum and before the listener is added, so the recorded values come only
        // from the press and the drag.
        slider->SetValueWithoutNotify(row.min);
        std::vector<float> values;
        slider->OnValueChanged().AddListener([&values](float v) { values.push_back(v); });
        world.Step();

        Drag(vertical ? Vector2(270.f, 360.f) : Vector2(150.f, 480.f), path);
        // Must stop the test on a mismatch, since the loop below indexes both lists together.
        ASSERT_EQ(values.size(), row.expected.size());
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], row.expected[i], 1e-4f) << "value " << i;
        EXPECT_FLOAT_EQ(slider->Value(), row.expected.back());
        const int axis = vertical ? 1 : 0;
        // A reversed slider has its minimum at the right end, so the handle's anchor is one minus
        // the normalised value.
        const float handleAt = row.direction == Slider::Direction::RightToLeft
                                   ? 1.f - slider->NormalizedValue()
                                   : slider->NormalizedValue();
        EXPECT_FLOAT_EQ(handle->AnchorMin()[axis], handleAt);
        EXPECT_FLOAT_EQ(handle->AnchorMax()[axis], handleAt);
        // The next row's slider takes the same place on screen, so this one has to be gone before
        // the next press.
        Object::Destroy(rt->GetSceneObject());
        world.Step();
    }
}

TEST_F(WidgetTest, SliderClampsAndRoundsSetValues)
{
    RectTransform* rt = Element("Slider", kCentre, {400.f, 40.f});
    auto* slider = rt->GetSceneObject()->AddComponent<Slider>();
    RectTransform* fill = Stretched(Stretched(rt, "Fill Area"), "Fill");
    slider->SetFillRect(fill);
    slider->SetMaxValue(10.f);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&values](float v) { values.push_back(v); });
    slider->SetValue(2.5f);
    slider->SetValue(2.5f); // unchanged: no event
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.25f);
    slider->SetWholeNumbers(true);
    slider->SetValue(42.f);
    slider->SetMaxValue(5.f); // already clamped to 10, now 5
    slider->SetValue(-3.f);
    // Turning on whole numbers rounds the current 2.5 to 3 and reports it. Then 42 clamps to 10,
    // lowering the maximum pulls the value to 5, and -3 clamps to 0. The repeated 2.5 leaves no
    // entry.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 3.f, 10.f, 5.f, 0.f}));
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.f);
}

// Sets up a closed dropdown with one option and a caption, and records the index from each change
// event. The single option gives the caption a text, so a test can see it being replaced.
struct DropdownTest : WidgetTest
{
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> values;

    void SetUp() override
    {
        WidgetTest::SetUp();
        // Spans y 450..510; the list opens below it, one 60-high row per option.
        RectTransform* rt = Element("Dropdown", kCentre, {300.f, 60.f});
        dropdown = rt->GetSceneObject()->AddComponent<Dropdown>();
        caption = Stretched(rt, "Label")->GetSceneObject()->AddComponent<Text>();
        // The caption covers the whole dropdown, so it has to let taps through to it.
        caption->SetRaycastTarget(false);
        dropdown->SetCaptionText(caption);
        dropdown->AddOptions(std::vector<std::string>{"Stale"});
        dropdown->OnValueChanged().AddListener([this](int v) { values.push_back(v); });
        world.Step();
    }
    // Screen y of a row's centre. The list's top edge is at 450, so row 0 is at 420, row 1 at 360
    // and row 2 at 300.
    static float RowY(int index) { return 420.f - 60.f * static_cast<float>(index); }
};

TEST_F(DropdownTest, ClearAndAddRefreshTheCaption)
{
    EXPECT_EQ(caption->GetText(), "Stale");
    dropdown->ClearOptions();
    EXPECT_TRUE(dropdown->Options().empty());
    EXPECT_EQ(caption->GetText(), "");
    dropdown->AddOptions(std::vector<std::string>{"Low", "Mid"});
    dropdown->AddOptions(std::vector<Dropdown::OptionData>{{"High"}});
    ASSERT_EQ(dropdown->Options().size(), 3u);
    EXPECT_EQ(dropdown->Options()[2].text, "High");
    EXPECT_EQ(caption->GetText(), "Low");
    // Past the last index, so it clamps to 2. That is the only event recorded, which shows that
    // clearing and adding options refresh the caption without raising one.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "High");
    EXPECT_EQ(values, std::vector<int>{2});
}

TEST_F(DropdownTest, TappingAnOptionPicksItOnce)
{
    dropdown->ClearOptions();
    dropdown->AddOptions(std::vector<std::string>{"Low", "Mid", "High"});
    EXPECT_FALSE(dropdown->IsExpanded());
    Tap(270.f, 480.f);
    ASSERT_TRUE(dropdown->IsExpanded());
    // Checked before the row is indexed, so a short list ends the test and does not read past its
    // end.
    ASSERT_EQ(dropdown->Rows().size(), 3u);
    EXPECT_EQ(dropdown->Rows()[1]->Name(), "Mid");

    Tap(200.f, RowY(1));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(caption->GetText(), "Mid");
    EXPECT_EQ(values, std::vector<int>{1});

    // Picking the shown option again closes the list without an event.
    Tap(270.f, 480.f);
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap(300.f, RowY(1));
    EXPECT_FALSE(dropdown->IsExpanded());
    Tap(270.f, 480.f);
    Tap(300.f, RowY(2));
    // Two entries for three picks: choosing row 1 a second time added none.
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_EQ(caption->GetText(), "High");
}

TEST_F(DropdownTest, TappingBesideTheListClosesItUnchanged)
{
    dropdown->AddOptions(std::vector<std::string>{"Two", "Three"});
    int behind = 0;
    RectTransform* other = Element("Other", {270.f, 850.f}, {200.f, 100.f});
    other->GetSceneObject()->AddComponent<Toggle>()->OnValueChanged().AddListener([&behind](bool)
                                                                                  { ++behind; });
    // The points are over another element, left of the list at the height of a row (the dropdown
    // starts at x 120), and on the dropdown itself, where the tap must close the list and not open
    // it again.
    for (const Vector2 beside : {Vector2(270.f, 850.f), Vector2(20.f, RowY(1)), Vector2(270.f, 480.f)})
    {
        Tap(270.f, 480.f);
        ASSERT_TRUE(dropdown->IsExpanded());
        Tap(beside.x, beside.y);
        EXPECT_FALSE(dropdown->IsExpanded()) << beside.x << "," << beside.y;
    }
    world.Step();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(behind, 0); // the open list takes the tap that closes it
    // Closed again, the element behind answers.
    Tap(270.f, 850.f);
    // This shows that the zero above was due to the open list and not to an element that cannot be
    // reached.
    EXPECT_EQ(behind, 1);
}

TEST_F(DropdownTest, DestroyedWhileOpenLeavesNoList)
{
    dropdown->AddOptions(std::vector<std::string>{"Two"});
    Tap(270.f, 480.f);
    ASSERT_TRUE(dropdown->IsExpanded());
    Object::Destroy(dropdown->GetSceneObject());
    world.Step();
    Tap(270.f, RowY(1)); // where a stale row would be
    // The dropdown was the canvas's only element, so a count of zero means that whatever opening
    // it had added there is gone as well.
    EXPECT_EQ(canvas->GetTransform()->ChildCount(), 0u);
    EXPECT_TRUE(values.empty());
}

TEST_F(WidgetTest, AspectRatioFitterSizesByMode)
{
    using Mode = AspectRatioFitter::AspectMode;
    struct Row
    {
        Mode mode;
        float ratio;
        Vector2 size;
    };
    // The parent is 400 x 200; the child starts 100 x 80.
    const Row rows[] = {
        {Mode::None, 2.f, {100.f, 80.f}},
        {Mode::WidthControlsHeight, 2.f, {100.f, 50.f}},
        {Mode::HeightControlsWidth, 2.f, {160.f, 80.f}},
        {Mode::HeightControlsWidth, 0.f, {80.f, 80.f}}, // no ratio acts as 1
        {Mode::FitInParent, 1.f, {200.f, 200.f}},
        {Mode::FitInParent, 4.f, {400.f, 100.f}},
        {Mode::EnvelopeParent, 1.f, {400.f, 400.f}},
        {Mode::EnvelopeParent, 4.f, {800.f, 200.f}},
    };
    // Placed off the canvas centre, so that centring on the parent and centring on the canvas give
    // different positions.
    RectTransform* parent = MakeRect(canvas->GetTransform(), "Parent", {30.f, -40.f}, {400.f, 200.f});
    for (const Row& row : rows)
    {
        SCOPED_TRACE(Format("mode {0} ratio {1}", static_cast<int>(row.mode), row.ratio));
        RectTransform* child = MakeRect(parent, "Child", {}, {100.f, 80.f});
        auto* fitter = child->GetSceneObject()->AddComponent<AspectRatioFitter>();
        fitter->SetAspectMode(row.mode);
        fitter->SetAspectRatio(row.ratio);
        world.Step();
        const Rect r = child->GetRect();
        EXPECT_EQ(r.Size(), row.size);
        // Centred on the parent's centre.
        EXPECT_EQ(Vector2(child->LocalPosition().x, child->LocalPosition().y) + r.Center(), Vector2::Zero());
        Object::Destroy(child->GetSceneObject());
        world.Step();
    }
}

TEST_F(WidgetTest, AspectRatioFitterFollowsTheParent)
{
    RectTransform* parent = MakeRect(canvas->GetTransform(), "Parent", {}, {400.f, 200.f});
    RectTransform* child = MakeRect(parent, "Child", {}, {10.f, 10.f});
    auto* fitter = child->GetSceneObject()->AddComponent<AspectRatioFitter>();
    fitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fitter->SetAspectRatio(0.5f);
    world.Step();
    EXPECT_EQ(child->GetRect().Size(), Vector2(100.f, 200.f));
    parent->SetSizeDelta({100.f, 500.f});
    world.Step();
    // The same size for another reason: at first the height of 200 was the limit, now the width of
    // 100 is, and 100 / 0.5 = 200.
    EXPECT_EQ(child->GetRect().Size(), Vector2(100.f, 200.f));
    fitter->SetAspectRatio(2.f);
    world.Step();
    // Only the ratio changed, and the width still limits: 100 / 2 = 50.
    EXPECT_EQ(child->GetRect().Size(), Vector2(100.f, 50.f));
}

} // namespace
