/*
 * Exercises the small interface components by calling their pointer, tap and click methods
 * directly and checking the state they leave. A shared fixture registers the binding test types
 * and makes a scene before each test. Ripple tests step the world because the pulse runs over
 * time, whereas the tap and click tests pass their own timestamps and need no frames. The two
 * parameter tables give the times of a series and the number of times it must fire.
 */
#include "../binding/BindingTestTypes.h"
#include "core/ui/BackdoorButton.h"
#include "core/ui/ObjectExtensions.h"
#include "core/ui/RippleButton.h"
#include "core/ui/SingletonMono.h"
#include "core/ui/Switcher.h"
#include "core/ui/TapTapButton.h"
#include "core/ui/TextConcat.h"
#include "engine/object/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace
{
using bindingtest::Label;

/// A singleton that counts its one-time hook.
class Service : public SingletonMono<Service>
{
  public:
    int hooks = 0;

  protected:
    void OnNewSingletonInstance() override { ++hooks; }
};

/// A ripple that counts its clicks.
class CountingRipple : public RippleBase
{
  public:
    int clicks = 0;

  protected:
    void OnClicked() override { ++clicks; }
};

class InterfaceKitTest : public ::testing::Test
{
  protected:
    // Runs before each test here and in the two window suites that derive from this fixture.
    void SetUp() override
    {
        bindingtest::RegisterTestTypes();
        world.MakeScene();
    }
    engine::testing::World world;
    engine::PointerEventData pointer;
};

TEST_F(InterfaceKitTest, CurrentFindsAnInactiveInstanceAndRunsItsHookOnce)
{
    engine::SceneObject* object = engine::SceneObject::Create("service");
    // Deactivating before AddComponent holds back the creation hook, so Current has to find the
    // component by searching and run the one-time hook itself.
    object->SetActive(false);
    Service* service = object->AddComponent<Service>();
    EXPECT_EQ(Service::Current(), service);
    EXPECT_EQ(service->hooks, 1);
    object->SetActive(true); // its creation hook runs now
    // Activation now runs the creation hook on an instance that is already known; the count must
    // stay at 1.
    EXPECT_EQ(Service::Current(), service);
    EXPECT_EQ(service->hooks, 1);
}

TEST_F(InterfaceKitTest, TheLatestCreatedInstanceWinsAndADestroyedOneCountsAsNone)
{
    EXPECT_EQ(Service::Current(), nullptr);
    Service* first = engine::SceneObject::Create("first")->AddComponent<Service>();
    Service* second = engine::SceneObject::Create("second")->AddComponent<Service>();
    // A newer instance replaces the older one without destroying it, and both had their own hook
    // run.
    EXPECT_EQ(Service::Current(), second);
    EXPECT_EQ(first->hooks, 1);
    // Destroyed at once and not at the end of a frame, so the next Current call already meets a
    // dead instance.
    engine::Object::DestroyImmediate(second->GetSceneObject());
    EXPECT_EQ(Service::Current(), first) << "the lookup finds the remaining live one";
    // Becoming the instance again does not repeat the hook for an object that has had it.
    EXPECT_EQ(first->hooks, 1);
}

TEST_F(InterfaceKitTest, APressReleasedEarlyEndsAtTheRestScale)
{
    engine::SceneObject* object = engine::SceneObject::Create("button");
    // A rest scale other than 1 shows that the pulse multiplies the object's own scale: a factor
    // of 1.1 would give 2.2, not 1.1.
    object->GetTransform()->SetLocalScale({2, 2, 2});
    auto* ripple = object->AddComponent<CountingRipple>();
    world.Step();

    ripple->OnPointerDown(pointer);
    // Stops half-way through the press pulse, so the factor must lie strictly between 1 and 1.2.
    world.StepSeconds(0.05f);
    const float reached = ripple->ScaleFactor();
    EXPECT_GT(reached, 1.f);
    EXPECT_LT(reached, 1.2f) << "half-way through the press pulse";
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 2.f * reached);

    ripple->OnPointerUp(pointer);
    // The release comes before the pulse has peaked; after this time the scale must be back at
    // exactly 2, with no remainder from the cut-off pulse.
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(ripple->ScaleFactor(), 1.f);
    EXPECT_EQ(object->GetTransform()->LocalScale(), engine::Vector3(2, 2, 2));
}

TEST_F(InterfaceKitTest, DisablingMidPulseRestoresTheRestScale)
{
    engine::SceneObject* object = engine::SceneObject::Create("button");
    auto* ripple = object->AddComponent<CountingRipple>();
    world.Step();
    ripple->OnPointerDown(pointer);
    world.Step(2);
    // No pointer-up follows, so disabling alone has to put the scale back; otherwise the button
    // would stay enlarged when shown again.
    object->SetActive(false);
    EXPECT_EQ(object->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(ripple->ScaleFactor(), 1.f);
}

TEST_F(InterfaceKitTest, InvokeOnceClicksOncePerEnabling)
{
    auto* ripple = engine::SceneObject::Create("button")->AddComponent<CountingRipple>();
    ripple->invokeOnce = true;
    ripple->OnPointerClick(pointer);
    // With invokeOnce set, the second click is swallowed until the component is disabled and
    // enabled again.
    ripple->OnPointerClick(pointer);
    EXPECT_EQ(ripple->clicks, 1);
    ripple->SetEnabled(false);
    ripple->SetEnabled(true);
    ripple->OnPointerClick(pointer);
    EXPECT_EQ(ripple->clicks, 2);
    // Clearing the invoke state does not get past interactable: the click is still refused and the
    // count stays at 2.
    ripple->interactable = false;
    ripple->ResetInvokeState();
    ripple->OnPointerClick(pointer);
    EXPECT_EQ(ripple->clicks, 2);
}

struct TapRow
{
    const char* name;
    // Seconds after the start of the series, in rising order.
    std::vector<double> taps;
    int fires;
};

class TapWindowTest : public InterfaceKitTest, public ::testing::WithParamInterface<TapRow>
{
};

TEST_P(TapWindowTest, TapsCountWithinOneSecondOfTheSeriesStart)
{
    auto* button = engine::SceneObject::Create("taps")->AddComponent<TapTapButton>();
    int fires = 0;
    button->onClick.AddListener([&] { ++fires; });
    // Tap times are doubles because a float near 1.7e9 can only step by 128 s, which would erase
    // the fractions in the table.
    const double epoch = 1.7e9;
    for (double t : GetParam().taps)
        button->Tap(epoch + t);
    EXPECT_EQ(fires, GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TapWindowTest,
    ::testing::Values(TapRow{"fiveWithin0_9s", {0, 0.2, 0.4, 0.6, 0.9}, 1},
                      TapRow{"fourthStartsANewSeries", {0, 0.5, 0.9, 1.2, 1.3}, 0},
                      TapRow{"firingStartsANewSeries", {0, 0.1, 0.2, 0.3, 0.4, 0.5}, 1},
                      TapRow{"twoSeries", {0, 0.1, 0.2, 0.3, 0.4, 2, 2.1, 2.2, 2.3, 2.4}, 2}),
    [](const auto& info) { return info.param.name; });

struct ClickRow
{
    const char* name;
    std::vector<float> clicks;
    int fires;
};

// Adds the table parameter to the shared fixture, so each row gets a new world and button.
class BackdoorWindowTest : public InterfaceKitTest, public ::testing::WithParamInterface<ClickRow>
{
};

TEST_P(BackdoorWindowTest, EachClickMustFollowThePreviousWithinTheInterval)
{
    auto* button = engine::SceneObject::Create("backdoor")->AddComponent<BackdoorButton>();
    int fires = 0;
    button->onClicksReached.AddListener([&] { ++fires; });
    for (float t : GetParam().clicks)
        button->Click(10.f + t);
    EXPECT_EQ(fires, GetParam().fires);
}

// Here the gap to the previous click counts, not the length of the series: 0.25 s continues it,
// 0.35 s breaks it. In pauseBeforeTheFourth the click at 0.85 starts again at one, so 1.6 is only
// the fourth; pauseThenFiveMore adds 1.85 as the fifth and fires.
INSTANTIATE_TEST_SUITE_P(
    Windows, BackdoorWindowTest,
    ::testing::Values(ClickRow{"fiveAQuarterApart", {0, 0.25f, 0.5f, 0.75f, 1.f}, 1},
                      ClickRow{"pauseBeforeTheFourth", {0, 0.25f, 0.5f, 0.85f, 1.1f, 1.35f, 1.6f}, 0},
                      ClickRow{"pauseThenFiveMore", {0, 0.25f, 0.5f, 0.85f, 1.1f, 1.35f, 1.6f, 1.85f}, 1},
                      ClickRow{"slowButSteady", {0, 1, 2, 3, 4}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(InterfaceKitTest, ClearPrefsBackdoorWipesThePreferencesAndSaysSo)
{
    engine::Preferences::SetInt("kept", 3);
    auto* button = engine::SceneObject::Create("backdoor")->AddComponent<BackdoorButton>();
    button->type = BackdoorButton::Type::ClearPrefs;
    // Five clicks 0.1 s apart reach the required count, and the fifth one wipes the preferences.
    for (int i = 0; i < 5; ++i)
        button->Click(static_cast<float>(i) * 0.1f);
    EXPECT_FALSE(engine::Preferences::HasKey("kept"));
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Info), std::vector<std::string>{"Backdoor clear prefs"});
    // After firing, the counter is back at 0 and the last click at -1, so the next click begins a
    // new series.
    EXPECT_EQ(button->clickCounter, 0);
    EXPECT_EQ(button->lastClick, -1);
}

TEST_F(InterfaceKitTest, SetAlphaKeepsTheColour)
{
    auto* image = engine::SceneObject::Create("image")->AddComponent<engine::UiImage>();
    image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.f));
    ObjectExtensions::SetAlpha(*image, 0.25f);
    EXPECT_EQ(image->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST_F(InterfaceKitTest, TextConcatSeparatesOnlyAfterTheFirstPiece)
{
    engine::SceneObject* object = engine::SceneObject::Create("log");
    auto* text = object->AddComponent<engine::Text>();
    auto* concat = object->AddComponent<TextConcat>();
    // The text is empty at this point, so no line break is put in front; the second piece gets
    // one, giving "a\nb".
    concat->Append(engine::Value("a"));
    concat->Append(engine::Value("b"));
    EXPECT_EQ(text->GetText(), "a\nb");
    // Clear replaces the whole text with the value given, here the number 5 written as text.
    concat->Clear(engine::Value(5));
    EXPECT_EQ(text->GetText(), "5");
}

TEST_F(InterfaceKitTest, SwitcherWritesTheSetOfTheStateAndWaitsWhenNotBindingOnEnable)
{
    engine::SceneObject* object = engine::SceneObject::Create("switch");
    Label* label = object->AddComponent<Label>();
    // Deactivated so that the switcher is not enabled until both lists are filled; activating it
    // later tests the first enabling with complete data.
    object->SetActive(false);
    auto* switcher = object->AddComponent<Switcher>();
    // Both lists get one binder for the same member, "1" for on and "0" for off, so the flag shows
    // which list was written last.
    for (auto [states, text] : {std::pair{&switcher->onStates, "1"}, std::pair{&switcher->offStates, "0"}})
    {
        Switcher::Binder b;
        b.data.kind = BindingData::Kind::Bool;
        b.data.text = text;
        b.target.target = label;
        b.target.member = "flag";
        states->push_back(b);
    }
    object->SetActive(true);
    EXPECT_FALSE(label->flag) << "bindOnEnable is off";
    switcher->Switch(true);
    EXPECT_TRUE(label->flag);
    switcher->Switch(false);
    EXPECT_FALSE(label->flag);

    switcher->bindOnEnable = true;
    // Disabling and enabling again triggers the bind. The flag was false just before, so true can
    // only come from the on list.
    switcher->SetEnabled(false);
    switcher->SetEnabled(true);
    EXPECT_TRUE(label->flag) << "the base state is true";
}
} // namespace
