/*
 * Checks the small layout widgets one at a time: screen padding, tabs, the speed and vibration
 * buttons, a waypoint walker, a label row and a preview frame. Each test builds a few scene
 * objects, sets the component's public fields, then calls its handler or steps the world and reads
 * the result back from the transforms, texts, sprites or log. Where a component reads its fields
 * as it is enabled, a Construction scope stays open until they are set. Game speed and the
 * vibration switch are reached through static calls, so those tests set a known value before
 * relying on it.
 */
#include "ScreensTestSupport.h"

#include "core/device/Device.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/layout/ButtonSpeed.h"
#include "screens/layout/ButtonSwitchVibrate.h"
#include "screens/layout/LabelValueView.h"
#include "screens/layout/MoveController.h"
#include "screens/layout/Padinator.h"
#include "screens/layout/PreviewRect.h"
#include "screens/layout/TabButtonView.h"
#include "screens/layout/TabsButtonView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Pad = Padinator::Pad;
using Condition = Padinator::ConditionInfo;

class LayoutControlsTest : public screenstest::ScreensTest
{
  protected:
    /// An element under a 1080 x 1920 parent with the given anchors and offsets.
    engine::RectTransform* Element(engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                   engine::Vector2 offsetMin, engine::Vector2 offsetMax)
    {
        // A new parent is made on each call, so the cases of a table do not share a hierarchy.
        engine::SceneObject* parent = Make("Parent");
        engine::RectTransform* parentRect = engine::RectTransform::Ensure(*parent);
        parentRect->SetSizeDelta({1080.f, 1920.f});
        engine::SceneObject* o = Make("Element", parent);
        engine::RectTransform* rect = engine::RectTransform::Ensure(*o);
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetOffsetMin(offsetMin);
        rect->SetOffsetMax(offsetMax);
        return rect;
    }
    /// A Padinator added to the element with the pads (its enable applies them once).
    Padinator* Pads(engine::RectTransform* rect, std::vector<Pad> pads)
    {
        // Holds back the enable until the pads are stored. The scope ends as the function returns,
        // so callers get an element that is already shifted.
        screenstest::Construction construction;
        auto* padinator = rect->GetSceneObject()->AddComponent<Padinator>();
        padinator->pads = std::move(pads);
        return padinator;
    }
};

// Ads always show in this build, so this condition holds everywhere.
const Condition kHolds{false, "BannerAds"};

TEST_F(LayoutControlsTest, PadsMoveTheElementOnceWhateverTheAnchors)
{
    // A pad lists its top amount first and its bottom amount second. The expected moves are added
    // to the starting offsets, so a zero pair means that the pad was refused.
    struct Case
    {
        const char* name;
        engine::Vector2 anchorMin, anchorMax;
        Pad pad;
        engine::Vector2 lowerMoves, upperMoves; // change of the lower and upper offsets
    };
    // Only the element stretched over the full height treats the edges separately: with top 30 and
    // bottom 40 its lower edge rises by 40 and its upper edge drops by 30. With the other anchors
    // both edges move together by bottom minus top, 40 - 30 = 10, which keeps the height
    // unchanged.
    const Case cases[] = {
        {"PointAnchors", {0.5f, 0.f}, {0.5f, 0.f}, Pad{0.f, 85.f, {kHolds}}, {0.f, 85.f}, {0.f, 85.f}},
        {"FullHeightStretch", {0.f, 0.f}, {1.f, 1.f}, Pad{30.f, 40.f, {kHolds}}, {0.f, 40.f}, {0.f, -30.f}},
        {"HorizontalStretch", {0.f, 0.5f}, {1.f, 0.5f}, Pad{30.f, 40.f, {kHolds}}, {0.f, 10.f}, {0.f, 10.f}},
        {"PointAnchorsTopPad", {0.5f, 1.f}, {0.5f, 1.f}, Pad{30.f, 40.f, {}}, {0.f, 10.f}, {0.f, 10.f}},
        {"MisspelledConditionCountsAsNone",
         {0.5f, 0.f},
         {0.5f, 0.f},
         Pad{0.f, 20.f, {{false, "Andriod"}}},
         {0.f, 20.f},
         {0.f, 20.f}},
        {"NegatedFailingConditionAccepts",
         {0.5f, 0.f},
         {0.5f, 0.f},
         Pad{0.f, 20.f, {{true, "iPhoneX"}, kHolds}},
         {0.f, 20.f},
         {0.f, 20.f}},
        {"EveryConditionMustHold",
         {0.5f, 0.f},
         {0.5f, 0.f},
         Pad{0.f, 20.f, {kHolds, {false, "iPhoneX"}}},
         {0.f, 0.f},
         {0.f, 0.f}},
        {"DefaultPadWithoutANotch",
         {0.5f, 0.f},
         {0.5f, 0.f},
         Pad{0.f, 85.f, {{false, "iPhoneX"}}},
         {0.f, 0.f},
         {0.f, 0.f}},
        {"NegatedBannerAdsWhileAdsShow",
         {0.5f, 0.f},
         {0.5f, 0.f},
         Pad{0.f, 50.f, {{true, "BannerAds"}}},
         {0.f, 0.f},
         {0.f, 0.f}},
    };
    // The cases built on kHolds mean nothing unless this condition is true, so the test stops here
    // if it is not.
    ASSERT_TRUE(Padinator::Conditions::BannerAds());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const engine::Vector2 lower{-100.f, 200.f};
        const engine::Vector2 upper{100.f, 300.f};
        engine::RectTransform* rect = Element(c.anchorMin, c.anchorMax, lower, upper);
        Padinator* padinator = Pads(rect, {c.pad});
        // The enable has already applied the pad once. Three further calls must leave the same
        // result: with a bottom pad of 85 the lower edge stays at 200 + 85 = 285 and does not
        // climb on each call.
        for (int i = 0; i < 3; ++i)
            padinator->Apply();
        EXPECT_EQ(rect->OffsetMin(), lower + c.lowerMoves);
        EXPECT_EQ(rect->OffsetMax(), upper + c.upperMoves);
        // Restore has to bring back the exact starting offsets, also for a pad that was refused
        // and moved nothing.
        padinator->Restore();
        EXPECT_EQ(rect->OffsetMin(), lower);
        EXPECT_EQ(rect->OffsetMax(), upper);
    }
}

TEST_F(LayoutControlsTest, TheDefaultPadWaitsForANotch)
{
    engine::RectTransform* rect = Element({0.5f, 0.f}, {0.5f, 0.f}, {-50.f, 0.f}, {50.f, 100.f});
    screenstest::Construction construction;
    auto* padinator = rect->GetSceneObject()->AddComponent<Padinator>();
    // No pads are assigned before the enable, so the component runs with its own default: one pad
    // of 85 at the bottom, tied to iPhoneX. That condition fails here and the offsets stay as they
    // were.
    construction.End();
    ASSERT_EQ(padinator->pads.size(), 1u);
    EXPECT_EQ(padinator->pads[0].bottom, 85.f);
    EXPECT_EQ(padinator->pads[0].ToString(), "Is iPhoneX");
    EXPECT_EQ(rect->OffsetMin(), (engine::Vector2{-50.f, 0.f}));
}

TEST_F(LayoutControlsTest, PadTextsAndTheApplyLine)
{
    const Pad pad{0.f, 40.f, {{false, "Tablet"}, {true, "BannerAds"}, {true, "Nothing"}}};
    // An unknown condition name is printed without its "Is" or "Has" word and without "Not", even
    // when negated. Only the separating space remains, hence the double space before Nothing.
    EXPECT_EQ(pad.ToString(), "Is Tablet && Not Has BannerAds &&  Nothing");
    EXPECT_EQ(Padinator::Conditions::Names(),
              (std::vector<std::string>{"Android", "iOS", "iPhoneX", "Tablet", "AspectBasedTablet",
                                        "LongDevice", "BannerAds"}));
    EXPECT_TRUE((Pad{0.f, 1.f, {}}).Accept());

    engine::RectTransform* rect = Element({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {10.f, 10.f});
    rect->GetSceneObject()->SetName("Banner");
    // Both pads are accepted, but they differ in size: the shift of 85 writes a log line and the
    // shift of 0.5 does not, so the count below must be 1.
    Pads(rect, {Pad{0.f, 85.f, {kHolds}}, Pad{0.f, 0.5f, {}}});
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Info, "<color=blue>[Banner] Apply 'Has BannerAds'</color>"));
    EXPECT_EQ(CountLog(engine::LogLevel::Info, "[Banner] Apply"), 1u)
        << "a shift below one unit is not logged";
}

TEST_F(LayoutControlsTest, TabsSelectOneAndDrawItOnTop)
{
    engine::SceneObject* strip = Make("Tabs");
    std::vector<TabButtonView*> tabs;
    for (const char* name : {"Hammers", "Papers", "Colors"})
    {
        auto* tab = Add<TabButtonView>(name, strip);
        tab->activeView = Make("Active", tab->GetSceneObject());
        tab->inActiveView = Make("Inactive", tab->GetSceneObject());
        tab->content = Make(std::string(name) + "Content");
        tabs.push_back(tab);
    }
    // Added before the strip's own component, so that the inactive child is already there when the
    // tabs are gathered and has to be left out.
    Add<TabButtonView>("Hidden", strip)->GetSceneObject()->SetActive(false);
    auto* view = strip->AddComponent<TabsButtonView>();
    EXPECT_EQ(view->activeButton.Get(), tabs[0]);
    EXPECT_EQ(view->Tabs().size(), 3u) << "only the active children";
    // A tab counts as shown only if its active view and content are on and its inactive view is
    // off, so a half switched tab reads as false.
    auto shown = [&tabs]
    {
        std::vector<bool> out;
        for (TabButtonView* t : tabs)
            out.push_back(t->activeView->ActiveSelf() && !t->inActiveView->ActiveSelf() &&
                          t->content->ActiveSelf());
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

    engine::PointerEventData click;
    tabs[2]->OnPointerClick(click);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // Selecting a tab changes the order of the strip's children. The tabs vector keeps the
    // creation order, so its indices stay valid after a click.
    EXPECT_EQ(strip->Child(strip->ChildCount() - 1), tabs[2]->GetSceneObject())
        << "the selected tab is drawn last";
    // Switching the strip off and on must not select the first tab again; the clicked one stays
    // selected.
    strip->SetActive(false);
    strip->SetActive(true);
    EXPECT_EQ(view->activeButton.Get(), tabs[2]) << "initialised once";
}

TEST_F(LayoutControlsTest, SpeedButtonAlternatesAndShowsTheSpeed)
{
    auto* button = Add<ButtonSpeed>("Speed");
    button->textView =
        engine::RectTransform::Ensure(*Make("Label"))->GetSceneObject()->AddComponent<engine::Text>();
    button->textView->SetText("unset");
    button->format = "SPEED x{X}!";
    // Out of range speeds are brought back instead of being stored as given: 0.5 becomes 1, 3
    // becomes 1 and 4.5 becomes 1.5, while 2 is kept.
    const struct
    {
        float set;
        float expected;
    } wraps[] = {{3.f, 1.f}, {2.f, 2.f}, {0.5f, 1.f}, {4.5f, 1.5f}};
    for (const auto& w : wraps)
    {
        GameManager::SetGameSpeed(w.set);
        EXPECT_FLOAT_EQ(GameManager::GameSpeed(), w.expected) << w.set;
    }
    // The table leaves the speed at 1.5. Starting again from 1 is what makes the first click give
    // 2 and the second give 1.
    GameManager::SetGameSpeed(1.f);
    EXPECT_EQ(button->textView->GetText(), "unset") << "no text before the first click";
    button->OnClick();
    EXPECT_EQ(button->textView->GetText(), "SPEED x2!");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.f);
    button->OnClick();
    EXPECT_EQ(button->textView->GetText(), "SPEED x1!");
}

TEST_F(LayoutControlsTest, VibrationButtonShowsTheStoredSwitch)
{
    engine::Texture2D* texture = engine::Texture2D::Create(4, 4);
    engine::Sprite* onSprite = engine::Sprite::Create(texture, engine::Rect(0.f, 0.f, 4.f, 4.f));
    engine::Sprite* offSprite = engine::Sprite::Create(texture, engine::Rect(0.f, 0.f, 2.f, 2.f));
    engine::Sprite& on = *onSprite;
    engine::Sprite& off = *offSprite;
    // Stored before the button is enabled, because the first drawing takes its sprite from this
    // value.
    GameData::VibrateOn()->SetValue(true);
    screenstest::Construction construction;
    engine::SceneObject* o = Make("Vibration");
    engine::RectTransform::Ensure(*o);
    auto* image = o->AddComponent<engine::UiImage>();
    auto* button = o->AddComponent<ButtonSwitchVibrate>();
    button->image = image;
    button->spriteOn = &on;
    button->spriteOff = &off;
    construction.End();
    EXPECT_EQ(image->GetSprite(), &on);
    button->OnClick();
    EXPECT_FALSE(GameData::VibrateOn()->Value());
    EXPECT_EQ(image->GetSprite(), &off);
    // A disabled button misses the change of the stored value and keeps the old sprite; enabling
    // it again reads the value afresh.
    o->SetActive(false);
    GameData::VibrateOn()->SetValue(true);
    EXPECT_EQ(image->GetSprite(), &off) << "no redraw while disabled";
    o->SetActive(true);
    EXPECT_EQ(image->GetSprite(), &on);
}

TEST_F(LayoutControlsTest, MoverWalksToItsWaypointAndBackForever)
{
    engine::SceneObject* walker = Make("Walker");
    walker->GetTransform()->SetPosition({0.f, 0.f, 0.f});
    engine::SceneObject* waypoint = Make("Waypoint");
    waypoint->GetTransform()->SetPosition({6.f, 0.f, 0.f});
    auto* animator = walker->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // Both flags are declared on the controller before the mover runs, so that the values it sets
    // can be read back by name.
    controller->parameters.push_back({"MoveToRight", engine::AnimatorController::ParameterType::Bool, 0.f});
    controller->parameters.push_back({"MoveToLeft", engine::AnimatorController::ParameterType::Bool, 0.f});
    animator->SetController(controller);
    auto* mover = walker->AddComponent<MoveController>();
    mover->m_waypoint = waypoint;
    mover->m_animator = animator;
    world.Step(); // the first frame builds the loop

    // One leg of 6 units takes 3 seconds, or 2 units per second, so 1.5 seconds lead to x = 3.
    world.StepSeconds(1.5f);
    EXPECT_NEAR(walker->GetTransform()->Position().x, 3.f, 0.25f) << "linear";
    // The remaining checks fall about 0.1 seconds after a turn, at roughly 3.1, 6.1 and 9.1
    // seconds. By then the walker is about 0.2 units past the turning point, which the tolerance
    // of 0.25 allows for.
    world.StepSeconds(1.6f);
    EXPECT_TRUE(animator->GetBool("MoveToRight"));
    EXPECT_FALSE(animator->GetBool("MoveToLeft"));
    world.StepSeconds(3.f);
    EXPECT_TRUE(animator->GetBool("MoveToLeft"));
    EXPECT_NEAR(walker->GetTransform()->Position().x, 0.f, 0.25f);
    world.StepSeconds(3.f);
    EXPECT_NEAR(walker->GetTransform()->Position().x, 6.f, 0.25f) << "a second loop";
}

TEST_F(LayoutControlsTest, LabelValueAndPreviewFrame)
{
    auto* view = Add<LabelValueView>("Row");
    view->labelTextView =
        engine::RectTransform::Ensure(*Make("L"))->GetSceneObject()->AddComponent<engine::Text>();
    view->valueTextView =
        engine::RectTransform::Ensure(*Make("V"))->GetSceneObject()->AddComponent<engine::Text>();
    view->label = "Coins";
    // This single call fills both texts, taking the caption from the label field, so the label has
    // to be set first.
    view->SetText("120");
    EXPECT_EQ(view->labelTextView->GetText(), "Coins");
    EXPECT_EQ(view->valueTextView->GetText(), "120");

    auto* preview = Add<PreviewRect>("Preview");
    preview->SetRotation(30.f);
    EXPECT_NEAR(preview->GetTransform()->LocalEulerAngles().z, 30.f, 1e-3f);
}

} // namespace
