/*
 * Drives a popup controller and its container through showing, pausing, resuming and dismissing,
 * on a small scene built by the fixture with four inactive popups under one root. The tests ask
 * the controller for a show and the popup for its dismissal, then read the container for the
 * resulting stack. A listener records the phases as text, so the order of events can be checked as
 * well as the end state. Checks made right after a call cover what happens at once, while those
 * made after stepping the world cover what later frames finish. The background mesh, the camera
 * blur and the two concrete popups are tested on the same fixture.
 */
#include "../ScreensTestSupport.h"
#include "core/settings/Settings.h"
#include "engine/core/Console.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/motion/Tweens.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "screens/stacked/AbstractPopupController.h"
#include "screens/stacked/CameraBlur.h"
#include "screens/stacked/GameInfoPopup.h"
#include "screens/stacked/Popup.h"
#include "screens/stacked/PopupContainer.h"
#include "screens/stacked/SettingsPopup.h"
#include "screens/stacked/SuperImage.h"
#include "services/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <string>
#include <vector>

namespace
{

/// A second popup type, so two different popups can stack.
class OtherPopup : public Velmar::Popup
{
  public:
    static void RegisterFields(engine::TypeBuilder<OtherPopup>&) {}
};

/// A container with its controller, background and group alpha, and two popups under it.
class StackedPopupsTest : public screenstest::ScreensTest
{
  protected:
    StackedPopupsTest()
    {
        // The type is registered before MakePopup adds the first component of it further down.
        engine::TypeRegistry::Register<OtherPopup, Velmar::Popup>("StackedPopupsTest.OtherPopup");
        engine::UiSystem::Reset();
        engine::DisplayEvents::Clear();
        engine::Input::Install();
        screenstest::Construction build;
        root = Make("Popups");
        root->AddComponent<engine::RectTransform>();
        image = root->AddComponent<SuperImage>();
        group = root->AddComponent<engine::CanvasGroup>();
        container = root->AddComponent<PopupContainer>();
        controller = root->AddComponent<PopupController>();
        // The back key has two switches, this one on the controller and dismissByBackey on the
        // popup. It stays on here, so the tests decide the outcome with the popup's switch alone.
        controller->dismissPopupByBackey = true;
        first = MakePopup<Velmar::Popup>("First");
        other = MakePopup<OtherPopup>("Other");
        settings = MakePopup<SettingsPopup>("Settings");
        info = MakePopup<GameInfoPopup>("Info");
        // The list type is spelled out because the four pointers have different types, and a plain
        // braced list of them would not deduce a common one.
        for (Velmar::Popup* p : std::initializer_list<Velmar::Popup*>{first, other, settings, info})
            controller->popups.emplace_back(p);
        build.End();
        // Added after build.End(), so nothing raised during construction ends up in phases. The
        // view is copied into a string because the entry is kept after the callback returns.
        controller->PhaseRaised().Add(
            [this](std::string_view phase, PopupContainer*, Velmar::Popup* popup)
            { phases.push_back(std::string(phase) + ":" + popup->GetSceneObject()->Name()); });
    }
    ~StackedPopupsTest() override
    {
        // The constructor makes the same two calls; repeating them here keeps UI state and queued
        // keys from reaching a test of another fixture.
        engine::UiSystem::Reset();
        engine::DisplayEvents::Clear();
    }

    // The object is switched off once its component is added, so a popup found active later was
    // made so by a show.
    template <typename T> T* MakePopup(const std::string& name)
    {
        engine::SceneObject* o = Make(name, root);
        o->AddComponent<engine::RectTransform>();
        T* popup = o->AddComponent<T>();
        o->SetActive(false);
        return popup;
    }
    // Queues a full press and release of Escape. Callers step the world afterwards so that it gets
    // handled.
    void PressBack()
    {
        for (auto type : {engine::DisplayEventType::KeyDown, engine::DisplayEventType::KeyUp})
        {
            engine::DisplayEvent e;
            e.type = type;
            e.key = engine::DisplayKey::Escape;
            engine::DisplayEvents::Push(e);
        }
    }
    // Without the last two arguments, the current popup stays stacked and is paused under the new
    // one.
    void Show(Velmar::Popup* popup, bool animated = true, bool dismissCurrent = false,
              bool pauseCurrent = true)
    {
        controller->Show(popup, animated, engine::Value(), dismissCurrent, pauseCurrent);
    }

    engine::SceneObject* root = nullptr;
    SuperImage* image = nullptr;
    engine::CanvasGroup* group = nullptr;
    PopupContainer* container = nullptr;
    PopupController* controller = nullptr;
    Velmar::Popup* first = nullptr;
    OtherPopup* other = nullptr;
    SettingsPopup* settings = nullptr;
    GameInfoPopup* info = nullptr;
    // Holds entries such as "onShown:First" in the order they were raised; a test clears it to
    // look at one exchange alone.
    std::vector<std::string> phases;
};

TEST_F(StackedPopupsTest, AnimatedShowScalesInOverAQuarterSecondAndDismissalWaitsInRealTime)
{
    engine::Time::SetTimeScale(0.f); // the popups animate the same while the game stands still
    Show(first);
    // No frame has run yet, so the begin phase, the activation and the zero scale all come from
    // inside Show itself.
    EXPECT_EQ(phases, (std::vector<std::string>{"onBeginShow:First"}));
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(first->GetTransform()->LocalScale().x, 0.f);
    world.Step(); // the show continues one frame later
    // 0.15 seconds falls inside the quarter-second animation, so the scale has left 0 but onShown
    // is still due. The 0.2 seconds below bring the total to 0.35, past its end.
    world.StepSeconds(0.15f);
    EXPECT_GT(first->GetTransform()->LocalScale().x, 0.f);
    EXPECT_EQ(phases.size(), 1u);
    world.StepSeconds(0.2f);
    EXPECT_EQ(phases.back(), "onShown:First");
    EXPECT_FLOAT_EQ(first->GetTransform()->LocalScale().x, 1.f);

    // The second argument is the length in seconds: the check after 0.1 sees the fade half way,
    // and the one after 0.25 sees it finished.
    first->Dismiss(true, 0.2f);
    EXPECT_EQ(phases.back(), "onBeginDismiss:First");
    world.StepSeconds(0.1f);
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    EXPECT_GT(group->Alpha(), 0.f);
    EXPECT_LT(group->Alpha(), 1.f) << "the container fades with the last popup";
    world.StepSeconds(0.15f);
    EXPECT_EQ(phases.back(), "onDismissed:First");
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(container->PopupCount(), 0);
    EXPECT_FALSE(image->Enabled());
    // Alpha is left at 0 once the stack is empty, so a show that did not restore it would put up
    // an invisible popup.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);

    // The next show snaps the group back to full.
    Show(other, false);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    world.Step();
    EXPECT_EQ(phases.back(), "onShown:Other") << "a plain show is shown one frame later";
    other->Dismiss(false, 0.2f);
    EXPECT_EQ(phases.back(), "onDismissed:Other") << "a plain dismissal ends at once";
    EXPECT_FALSE(other->GetSceneObject()->ActiveSelf());
}

TEST_F(StackedPopupsTest, AShowDuringTheFadeStopsItAndTheRefusedShowsOnlyResetAlphaAndScrolls)
{
    // The list sits under the first popup because a show switches off the scrolls inside the popup
    // it is given.
    engine::SceneObject* list = Make("List", first->GetSceneObject());
    list->AddComponent<engine::RectTransform>();
    engine::ScrollRect* scroll = list->AddComponent<engine::ScrollRect>();

    Show(first, false);
    world.Step();
    EXPECT_TRUE(scroll->Enabled()) << "scrolls come back once shown";
    first->Dismiss(true, 0.2f);
    world.StepSeconds(0.1f);
    const float midFade = group->Alpha();
    EXPECT_LT(midFade, 1.f);

    // Still stacked while its dismissal runs: refused, but the fade stops at full alpha.
    Show(first, false);
    // The count stays at 1 because the popup being dismissed still holds its place and the
    // repeated show adds no second entry.
    EXPECT_EQ(container->PopupCount(), 1);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    // The refused show had already switched the scrolls off, so a refusal is not free of side
    // effects.
    EXPECT_FALSE(scroll->Enabled());
    // By the end of this step 0.4 seconds have passed since the 0.2-second dismissal began, so a
    // fade still running would have reached 0.
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f) << "the stopped fade never resumes";

    // A top frame refuses every push until it goes.
    other->isTopFrame = true;
    Show(other, false);
    world.Step();
    Show(first, false);
    EXPECT_EQ(container->Current(), other);
    // A plain dismissal ends within the call, so the top frame is gone and the next show is
    // accepted without a frame in between.
    other->Dismiss(false, 0.2f);
    Show(first, false);
    EXPECT_EQ(container->Current(), first);
}

TEST_F(StackedPopupsTest, PausedUnderASecondPopupAndResumedWhenItGoes)
{
    Show(first, false);
    world.Step();
    phases.clear();
    Show(other, false, false, true);
    world.Step();
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());
    // The lower popup is paused between the two phases of the new one: not before the new show has
    // begun, but before it counts as shown.
    EXPECT_EQ(phases, (std::vector<std::string>{"onBeginShow:Other", "onPaused:First", "onShown:Other"}));
    EXPECT_EQ(container->PopupCount(), 2);

    phases.clear();
    other->Dismiss(false, 0.2f);
    world.Step(2);
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(container->Current(), first);
    // The resume comes last, so the lower popup returns only after the upper one has been
    // dismissed.
    EXPECT_EQ(phases,
              (std::vector<std::string>{"onBeginDismiss:Other", "onDismissed:Other", "onResumed:First"}));
}

TEST_F(StackedPopupsTest, DismissCurrentClosesADismissableOneAndPausesOrKeepsTheOthers)
{
    // The first two fields are the setup; the last two are the expected stack size and whether the
    // first popup is still active.
    struct Case
    {
        bool dismissable;
        bool pauseCurrent;
        int stacked;
        bool firstActive;
    };
    // A dismissable popup is closed, leaving 1 stacked. One that is not dismissable stays, giving
    // 2, and pauseCurrent then decides whether it is hidden or remains active underneath.
    for (const Case c :
         {Case{true, true, 1, false}, Case{false, true, 2, false}, Case{false, false, 2, true}})
    {
        // A gtest message prints a bool as a word, so the second case is traced as "falsetrue".
        SCOPED_TRACE(testing::Message() << c.dismissable << c.pauseCurrent);
        first->dismissable = c.dismissable;
        Show(first, false);
        world.Step();
        Show(other, false, true, c.pauseCurrent);
        world.StepSeconds(0.3f);
        EXPECT_EQ(container->PopupCount(), c.stacked);
        EXPECT_EQ(first->GetSceneObject()->ActiveSelf(), c.firstActive);
        // Empties the stack within the call, with no frame needed, so the next case starts from
        // the same state.
        container->DismissAllPopups();
        EXPECT_EQ(container->PopupCount(), 0);
        EXPECT_FALSE(image->Enabled());
        world.Step();
    }
}

TEST_F(StackedPopupsTest, AStackedTypeIsShownAsAClonedInstanceThatGoesWithItsDismissal)
{
    controller->Show<Velmar::Popup>(false, engine::Value(), false, true);
    world.Step();
    // The first call could use the scene popup itself. That one is now stacked, so the same
    // request has to be met with a clone.
    controller->Show<Velmar::Popup>(false, engine::Value(), false, true);
    world.Step();
    ASSERT_EQ(container->PopupCount(), 2);
    Velmar::Popup* clone = container->Current();
    ASSERT_NE(clone, first);
    EXPECT_EQ(clone->GetSceneObject()->Name(), "First(Instance)");
    EXPECT_TRUE(clone->IsInstance());
    // Looking up by type still gives the scene popup; the clone does not take its place in the
    // controller.
    EXPECT_EQ(controller->PopupOf(engine::TypeRegistry::TypeOf<Velmar::Popup>()), first);

    // A Ref reads as null once its object is destroyed, whereas the raw pointer would keep its old
    // value and prove nothing.
    const engine::Ref<Velmar::Popup> cloneRef(clone);
    clone->Dismiss(true, 0.2f);
    world.StepSeconds(0.3f);
    EXPECT_EQ(cloneRef.Get(), nullptr);
    EXPECT_EQ(container->Current(), first) << "the scene popup stays stacked";

    // Closed by a show that dismisses it, a clone goes too once its dismissal ends.
    controller->Show<Velmar::Popup>(false, engine::Value(), false, true);
    world.Step();
    const engine::Ref<Velmar::Popup> second(container->Current());
    ASSERT_TRUE(second->IsInstance());
    // The third argument is dismissCurrent, which here applies to the clone on top and not to the
    // scene popup below it.
    Show(other, false, true, true);
    world.StepSeconds(0.3f);
    EXPECT_EQ(second.Get(), nullptr);

    // None of the fixture's four popups is of this type, so the show ends in a logged error that
    // names the type, the root object and the controller.
    controller->Show(engine::TypeRegistry::FindType("MediationPopup"), true, engine::Value(), false, true);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "No popup of type MediationPopup found on Popups (PopupController)"));
}

TEST_F(StackedPopupsTest, BackKeyDismissesOnlyAPopupThatAllowsIt)
{
    PressBack();
    world.Step();
    EXPECT_EQ(container->PopupCount(), 0) << "an empty stack only asks OnNoPopupToDismiss";

    Show(first, false);
    world.Step();
    PressBack();
    // The wait is long enough for a dismissal to finish, so one that had wrongly begun would show
    // up as a changed stack.
    world.StepSeconds(0.3f);
    EXPECT_EQ(container->Current(), first) << "without dismissByBackey nothing happens";

    first->dismissByBackey = true;
    PressBack();
    world.StepSeconds(0.3f);
    EXPECT_EQ(container->PopupCount(), 0);
}

TEST_F(StackedPopupsTest, TheCameraBlurFadesInWithTheFirstPopupAndOutWithTheLast)
{
    engine::SceneObject* cameraObject = Make("Camera");
    cameraObject->AddComponent<engine::Camera>();
    CameraBlur* blur = cameraObject->AddComponent<CameraBlur>();
    EXPECT_FALSE(blur->Enabled()) << "off until a popup shows";
    // The blur does not find the controller by itself in this scene; these two listeners are what
    // connect them, and they must be in place before the first show.
    controller->events.onBeginShow.AddListener([blur](PopupContainer* c) { blur->OnPopupBeginShow(c); });
    controller->events.onBeginDismiss.AddListener([blur](PopupContainer* c)
                                                  { blur->OnPopupBeginDismiss(c); });
    EXPECT_EQ(CameraBlur::Any(), blur);

    Show(first, false);
    EXPECT_TRUE(blur->Enabled());
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(blur->Width(), 4.f);
    // The second popup comes and goes without a frame in between, so the blur gets a begin-show
    // and a begin-dismiss while the first is still stacked.
    Show(other, false);
    other->Dismiss(false, 0.2f);
    // Gives a fade wrongly started by the second popup time to change the width before it is
    // checked.
    world.StepSeconds(0.2f);
    EXPECT_TRUE(blur->Enabled()) << "the second popup neither restarts nor clears it";
    EXPECT_FLOAT_EQ(blur->Width(), 4.f);

    first->Dismiss(true, 0.2f);
    // A quarter of the 0.2-second dismissal: the blur must already be narrowing, not waiting for
    // the popup to go. The next step takes the total to 0.25, past the end.
    world.StepSeconds(0.05f);
    EXPECT_LT(blur->Width(), 4.f);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(blur->Enabled());
    EXPECT_FLOAT_EQ(blur->Width(), 0.f);
}

TEST_F(StackedPopupsTest, TheBackgroundIsAFrameOfEightTrianglesAroundTheInsetHole)
{
    root->GetComponent<engine::RectTransform>()->SetSizeDelta({1000.f, 2000.f});
    engine::SceneObject* panelObject = Make("Panel", root);
    engine::RectTransform* panel = panelObject->AddComponent<engine::RectTransform>();
    panel->SetSizeDelta({400.f, 600.f});
    image->SetColor({0.f, 0.f, 0.f, 0.5f});

    image->UpdateVertices(nullptr, {});
    EXPECT_EQ(image->Mesh().VertexCount(), 4) << "a plain rectangle without a hole";

    // The insets are left, top, right and bottom, as the expected corners show. The 400 by 600
    // panel leaves a hole of 400 - 10 - 30 = 360 by 600 - 20 - 40 = 540.
    image->UpdateVertices(panel, {10.f, 20.f, 30.f, 40.f});
    const engine::UiMesh& mesh = image->Mesh();
    ASSERT_EQ(mesh.VertexCount(), 8);
    const engine::Rect o = root->GetComponent<engine::RectTransform>()->GetRect();
    const engine::Rect h = panel->GetRect();
    // Vertices 0 to 3 are the outer corners and 4 to 7 the hole's, both in the same order, so
    // vertex i + 4 is the inner partner of vertex i. The index list relies on this.
    const std::vector<engine::Vector2> expected = {
        {o.XMin(), o.YMin()},           {o.XMin(), o.YMax()},           {o.XMax(), o.YMax()},
        {o.XMax(), o.YMin()},           {h.XMin() + 10, h.YMin() + 40}, {h.XMin() + 10, h.YMax() - 20},
        {h.XMax() - 30, h.YMax() - 20}, {h.XMax() - 30, h.YMin() + 40}};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_FLOAT_EQ(mesh.positions[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(mesh.positions[i].y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(mesh.colors[i].a, 0.5f);
    }
    // Vertex 6 is the hole's corner at maximum x and y. It gets the full (1, 1) of a rectangle
    // corner, not a value scaled to where it lies inside the outer rectangle.
    EXPECT_EQ(mesh.uvs[6], engine::Vector2(1.f, 1.f));
    // Each six indices fill one side of the frame: minimum y, maximum x, maximum y, then minimum
    // x. No triangle uses inner vertices alone, which is what leaves the hole open.
    EXPECT_EQ(mesh.indices,
              (std::vector<int>{0, 4, 7, 7, 3, 0, 7, 6, 2, 2, 3, 7, 5, 1, 2, 2, 6, 5, 0, 1, 5, 5, 4, 0}));

    // The container cuts the current popup's panel out once it is shown.
    first->solidZone = engine::Ref<engine::RectTransform>(panel);
    Show(first, false);
    EXPECT_EQ(image->hole.Get(), nullptr) << "no hole while it begins to show";
    world.Step();
    EXPECT_EQ(image->hole.Get(), panel);
}

TEST_F(StackedPopupsTest, TogglesStoreThePreferenceAndNotifyTheBindingsWithoutASoundManager)
{
    // The preferences are static and outlive the fixture, so they are reset here and again at the
    // end to keep tests apart.
    Velmar::Settings::ResetForTests();
    int notices = 0;
    int flags = 0;
    settings->SubscribeDataChanged([&](IDataProvider*, int f, const engine::Value&)
                                   { ++notices, flags = f; });
    // The starting value is read, not assumed, so the checks hold whatever the default is.
    const bool music = settings->MusicEnabled();
    settings->ToggleMusic();
    EXPECT_EQ(Velmar::Settings::MusicEnabled(), !music);
    settings->ToggleMusic();
    EXPECT_EQ(Velmar::Settings::MusicEnabled(), music);
    const bool sfx = settings->SfxEnabled();
    settings->ToggleSfx();
    EXPECT_EQ(settings->SfxEnabled(), !sfx);
    const bool vibrate = settings->VibrateEnabled();
    settings->ToggleVibrate();
    EXPECT_EQ(Velmar::Settings::VibrateEnabled(), !vibrate);
    // Four toggles ran, music twice and the other two once, with one notice each. The flags
    // checked next are those of the last notice.
    EXPECT_EQ(notices, 4);
    EXPECT_EQ(flags, 1) << "the popup's one filter, \"default\"";
    EXPECT_EQ(settings->GetDataType(), engine::TypeRegistry::TypeOf<SettingsPopup>());
    Velmar::Settings::ResetForTests();
}

TEST_F(StackedPopupsTest, InformationOverSettingsPausesItAndTheBackKeyResumesIt)
{
    // SimpleShow() is given no controller, so the test first makes sure that the one found
    // statically is this fixture's.
    ASSERT_EQ(AbstractPopupController::AnyController(), controller);
    settings->SimpleShow();
    world.StepSeconds(0.4f);
    ASSERT_EQ(container->Current(), settings);
    // Set on the upper popup alone, so the single press below has to close it and leave the
    // settings stacked.
    info->dismissByBackey = true;
    settings->ShowGameInfoPopup();
    world.StepSeconds(0.4f);
    EXPECT_EQ(container->Current(), info);
    EXPECT_FALSE(settings->GetSceneObject()->ActiveSelf());

    PressBack();
    world.StepSeconds(0.4f);
    EXPECT_EQ(container->Current(), settings);
    EXPECT_TRUE(settings->GetSceneObject()->ActiveSelf());
}

TEST_F(StackedPopupsTest, TheInformationShowsTheBuildModeVersionAndTimePlayed)
{
    // 3723 is 1 * 3600 + 2 * 60 + 3. The fraction is dropped, since rounding would give 1:02:04,
    // and minutes and seconds are padded to two digits while hours are not.
    Analytics::SetTimePlayedSeconds(3723.9f);
    EXPECT_EQ(info->TimePlayed(), "1:02:03");
    // A lower bound, so the check does not expire when the year changes.
    EXPECT_GE(info->Year(), 2024);
    // The expected word is taken from the running mode, so the test holds in debug and live mode
    // alike.
    const std::string mode = Velmar::Settings::IsDebugMode() ? "Test" : "Live";
    EXPECT_EQ(info->Mode(), mode);
    EXPECT_NE(info->Version().find("(" + mode + ")"), std::string::npos);
    // The time played is static too, so it is put back to zero for the tests that follow.
    Analytics::SetTimePlayedSeconds(0.f);
}

} // namespace
