/*
 * Checks the start-up gate in front of "MainScene": the scene is asked for once the waiter
 * sequence has ended, even by failure, and the Bootstraped event has been heard, in either order.
 * Each test wires a launcher scene with BuildScene, then drives the world frame by frame. The
 * loading tests read the progress bar, whose jump to 1 marks the load request, and expected frame
 * numbers are sums of the steps already taken, so an extra step shifts them. The splash tests
 * cover the stretch before the loading screen appears, from the timed fade to the hand-over.
 */
#include "core/startup/Launcher.h"
#include "core/commands/ActionCommand.h"
#include "core/commands/Waiting.h"
#include "core/events/EventDispatcher.h"
#include "core/events/EventListener.h"
#include "core/startup/LoadingScreenController.h"
#include "core/startup/SplashScreenController.h"
#include "core/threading/MainThreadExecutor.h"
#include "engine/content/SceneEvent.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/GameTypes.h"

#include "core/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Quenda::Core::Commands::AbstractCommand;
using Quenda::Core::Commands::custom::ActionCommand;

namespace
{
/// A start-up step the test completes by hand.
class ManualWaiter : public Quenda::Core::Waiting::Waiting
{
  public:
    std::shared_ptr<AbstractCommand> GetWaiter() override
    {
        // Needs the injected factory, so InjectCommandFactory has to run first. The callback
        // captures this, so the waiter has to outlive the command.
        return factory->Create(
            [this](ActionCommand::Done d)
            {
                executed = true;
                done = std::move(d);
            });
    }
    void InjectCommandFactory(std::shared_ptr<ActionCommand::Factory> f) override { factory = std::move(f); }

    std::shared_ptr<ActionCommand::Factory> factory;
    // Filled only when the command runs, which is why tests check executed before they call it.
    ActionCommand::Done done;
    bool executed = false;
};

class LauncherTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        game::RegisterGameTypes();
        engine::SceneManager::SetBuildList({"Launcher", "MainScene"});
        // The builder puts nothing into a scene, so "MainScene" loads empty.
        engine::SceneManager::SetSceneBuilder([](engine::Scene&) { return true; });
        // Records the frame of the finished load, which is later than the frame of the request
        // that StepUntilLoadAsked returns.
        engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene)
            {
                if (scene.Name() == "MainScene")
                    mainSceneLoadedInFrame = engine::Time::FrameCount();
            });
        world.MakeScene("Launcher");
    }

    /// The launcher scene: the loading screen and splash (inactive), the launcher with its listener.
    void BuildScene(bool useSplash, std::vector<Quenda::Core::Waiting::Waiting*> waiters)
    {
        engine::SceneObject::Create("Executors")->AddComponent<MainThreadExecutor>();
        engine::SceneObject* loadingObject = engine::SceneObject::Create("LoadingScreen");
        loading = loadingObject->AddComponent<LoadingScreenController>();
        loadingObject->SetActive(false);
        engine::SceneObject* splashObject = engine::SceneObject::Create("Splash");
        splash = splashObject->AddComponent<SplashScreenController>();
        splashObject->SetActive(false);

        engine::SceneObject* launcherObject = engine::SceneObject::Create("Launcher");
        // Kept inactive until the controllers, flag, waiters and listener are in place, so
        // whatever runs on activation finds them set.
        launcherObject->SetActive(false);
        launcher = launcherObject->AddComponent<Launcher>();
        launcher->m_loadingScreenController = loading;
        launcher->m_splashScreenController = splash;
        launcher->m_useCustomSplashScreen = useSplash;
        launcher->m_waiters = std::move(waiters);
        auto* listener = launcherObject->AddComponent<EventListener>();
        listener->eventName = "Bootstraped";
        // The handler is named by a string, so the compiler does not notice if the method is
        // renamed; the spelling here has to match it exactly.
        listener->handler.AddPersistentCall(
            {engine::Ref<engine::Object>(launcher), "OnBoostraped", false, {}});
        launcherObject->SetActive(true);
    }

    static void DispatchBootstraped()
    {
        EventDispatcher::Instance().Dispatch(Velmar::EventType::Bootstraped, std::any());
    }

    /// The frame in which the launcher asked for "MainScene" (the bar jumps to 1 in that frame step).
    int64_t StepUntilLoadAsked(int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            world.Step();
            // Without a load request the bar only creeps towards 0.6, so an exact 1 cannot come
            // from ordinary progress.
            if (loading->BarValue() == 1.0f)
                return engine::Time::FrameCount();
        }
        // No request within maxFrames; real frame counts here start at 1, so -1 cannot be mistaken
        // for one.
        return -1;
    }

    engine::testing::World world;
    coretest::Recording recording;
    // Takes a reference to recording, so it has to be declared after it.
    coretest::CoreStatics statics{recording};
    LoadingScreenController* loading = nullptr;
    SplashScreenController* splash = nullptr;
    Launcher* launcher = nullptr;
    int64_t mainSceneLoadedInFrame = -1;
};

TEST_F(LauncherTest, BootstrapedFirstThenTheSequenceLoadsInTheFrameTheSequenceCompletes)
{
    ManualWaiter consent;
    BuildScene(false, {&consent});
    world.Step(3);
    ASSERT_TRUE(consent.executed);
    DispatchBootstraped();
    // Holds without a step in between: the dispatch reaches the launcher synchronously.
    EXPECT_TRUE(launcher->m_isBoostraped);
    world.Step(5);
    // The event alone does not open the gate while the consent waiter is still pending.
    EXPECT_LT(loading->BarValue(), 0.6f);

    consent.done(true);
    // 3 + 5 = 8 frames have passed, so 9 means the very next step.
    EXPECT_EQ(StepUntilLoadAsked(10), 9);
    world.Step(3);
    // Loading finishes in a later frame than the one that asked for it, hence the strict
    // comparison.
    EXPECT_GT(mainSceneLoadedInFrame, 9);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->Name(), "MainScene");
}

TEST_F(LauncherTest, SequenceFirstThenBootstrapedLoadsInTheNextFrameStep)
{
    ManualWaiter consent;
    ManualWaiter remote;
    BuildScene(false, {&consent, &remote});
    world.Step(3);
    ASSERT_TRUE(consent.executed);
    // Waiters run one after another: the second starts inside the first one's done(true), with no
    // frame step between them.
    EXPECT_FALSE(remote.executed);
    consent.done(true);
    EXPECT_TRUE(remote.executed);
    remote.done(true);
    world.Step(5);
    // Both waiters are done, yet without the event the bar must not jump.
    EXPECT_NE(loading->BarValue(), 1.0f);

    DispatchBootstraped();
    EXPECT_EQ(StepUntilLoadAsked(10), 9);
}

TEST_F(LauncherTest, AFailedStepStillLetsTheLauncherGoOn)
{
    ManualWaiter consent;
    ManualWaiter never;
    BuildScene(false, {&consent, &never});
    world.Step(3);
    DispatchBootstraped();
    // Reporting false ends the sequence, so the second waiter is never started, but the launcher
    // treats the sequence as over and loads in frame 3 + 1 = 4.
    consent.done(false);
    EXPECT_FALSE(never.executed);
    EXPECT_EQ(StepUntilLoadAsked(3), 4);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "Sequence command failed."));
}

TEST_F(LauncherTest, EmptyWaitersWithBootstrapedAlreadyHeardLoadWhenTheWaitRoutineStarts)
{
    BuildScene(false, {});
    DispatchBootstraped();
    // Frame 1: the loading screen starts; frame 2: the wait routine starts and the gate is open.
    EXPECT_EQ(StepUntilLoadAsked(5), 2);
}

TEST_F(LauncherTest, WithoutBootstrapedTheBarStaysShortOfPointSix)
{
    BuildScene(false, {});
    // Frame 1 resets the bar and 599 frames approach the target: 0.6 * (1 - (119/120)^599) is
    // about 0.596, inside the two bounds below.
    world.Step(600);
    EXPECT_LT(loading->BarValue(), 0.6f);
    EXPECT_GT(loading->BarValue(), 0.59f);
    EXPECT_EQ(mainSceneLoadedInFrame, -1);
}

TEST_F(LauncherTest, TheBarFrameByFrameRestartsFromZeroAndApproachesPointSix)
{
    BuildScene(false, {});
    std::vector<float> bar;
    for (int i = 0; i < 4; ++i)
    {
        world.Step();
        bar.push_back(loading->BarValue());
    }
    // Frame 1 shows the reset bar (the first frame covers no time); in frame 2 the target becomes 0.6
    // from 0, and each frame covers 1/120 of the remaining distance.
    const float v2 = 0.6f / 120;
    // In numbers: v2 = 0.005, v3 = 0.005 + 0.595 / 120 = 0.009958, and the fourth value is about
    // 0.014875.
    const float v3 = v2 + (0.6f - v2) / 120;
    const std::vector<float> expected = {0.0f, v2, v3, v3 + (0.6f - v3) / 120};
    ASSERT_EQ(bar.size(), expected.size());
    for (size_t i = 0; i < bar.size(); ++i)
        EXPECT_NEAR(bar[i], expected[i], 1e-6) << "frame " << i + 1;
    EXPECT_EQ(loading->Progress(), bar.back());

    world.Step(118); // two seconds after the restart: about 63 % of the way
    // The 121 approach steps so far give about 0.382 against the 0.379 expected here, so the
    // tolerance has to absorb the difference between frame steps and the smooth curve.
    EXPECT_NEAR(loading->BarValue(), 0.6f * 0.632f, 0.005f);

    // Takes effect without a frame step, and the following step must not pull the bar back towards
    // 0.6.
    loading->EndProgress();
    EXPECT_EQ(loading->BarValue(), 1.0f);
    world.Step();
    EXPECT_EQ(loading->BarValue(), 1.0f);
}

TEST_F(LauncherTest, TheSplashShowsForItsScreenTimeThenTheLoadingScreen)
{
    BuildScene(true, {});
    world.Step();
    EXPECT_TRUE(splash->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(splash->IsShow());
    EXPECT_FALSE(loading->GetSceneObject()->ActiveSelf());

    // The two checks bracket the screen time: still shown 2.4 s after the first frame, gone by 2.6
    // s.
    world.StepSeconds(2.4f);
    EXPECT_TRUE(splash->IsShow());
    EXPECT_FALSE(loading->GetSceneObject()->ActiveSelf());

    world.StepSeconds(0.2f);
    EXPECT_FALSE(splash->IsShow());
    EXPECT_FALSE(splash->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(loading->GetSceneObject()->ActiveSelf());
}

TEST_F(LauncherTest, TheSplashEndsAtOnceWhenItsAnimationSaysSo)
{
    BuildScene(true, {});
    world.Step(2);
    // Stands in for the animation's end callback; only four frames pass in all, far less than the
    // screen time.
    splash->OnSplashFinished();
    world.Step(2);
    EXPECT_FALSE(splash->IsShow());
    EXPECT_TRUE(loading->GetSceneObject()->ActiveSelf());
}

TEST_F(LauncherTest, WithoutTheCustomSplashTheSplashIsNeverActivated)
{
    BuildScene(false, {});
    bool everActive = false;
    for (int i = 0; i < 10; ++i)
    {
        world.Step();
        // Accumulated over the frames, so a splash that flashed up for a single frame would be
        // caught too.
        everActive = everActive || splash->GetSceneObject()->ActiveSelf();
    }
    EXPECT_FALSE(everActive);
    EXPECT_TRUE(loading->GetSceneObject()->ActiveSelf());
}

TEST_F(LauncherTest, TheSplashLastsItsScreenTimeInGameTime)
{
    engine::Time::SetTimeScale(2.0f);
    BuildScene(true, {});
    world.Step();
    world.StepSeconds(1.2f); // 2.4 s of game time
    EXPECT_TRUE(splash->IsShow());
    // 1.3 s of real time is now 2.6 s of game time, past the end of the splash.
    world.StepSeconds(0.1f);
    EXPECT_FALSE(splash->IsShow());
    EXPECT_TRUE(loading->GetSceneObject()->ActiveSelf());
    // The scale is static state. The checks above are EXPECTs because a failing ASSERT would
    // return before this reset.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LauncherTest, TheSplashAnimationFadesInAndOutAndItsEndFinishesTheSplash)
{
    engine::SceneObject* title = engine::SceneObject::Create("Title");
    auto* titleRect = title->AddComponent<engine::RectTransform>();
    BuildScene(true, {});
    auto* group = splash->GetSceneObject()->AddComponent<engine::CanvasGroup>();
    // Attached after BuildScene but before the first step, in time for the animation to pick them
    // up.
    splash->m_canvasGroup = group;
    splash->m_title = titleRect;

    world.Step();
    EXPECT_LT(group->Alpha(), 0.1f);
    EXPECT_LT(titleRect->LocalScale().x, 0.85f);
    // The fade-in is complete here, but the tween still runs because the fade-out is to come.
    world.StepSeconds(1.25f);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(titleRect->LocalScale().x, 1.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(engine::TweenId(splash)));
    world.StepSeconds(1.15f); // 2.4 s: a fifth of the fade-out is left
    EXPECT_NEAR(group->Alpha(), 0.2f, 0.01f);
    EXPECT_TRUE(splash->IsShow());
    // 1.25 + 1.15 + 0.15 = 2.55 s: the tween has ended and closed the splash with it.
    world.StepSeconds(0.15f);
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId(splash)));
    EXPECT_FALSE(splash->IsShow());
}

TEST_F(LauncherTest, DeInitializeStopsTheSplashAnimation)
{
    BuildScene(true, {});
    world.Step(2);
    ASSERT_TRUE(engine::Tweens::IsTweening(engine::TweenId(splash)));
    splash->DeInitialize();
    EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId(splash)));
    EXPECT_FALSE(splash->IsShow());
}

TEST_F(LauncherTest, TheBarImageFillFollowsTheShownValueEveryFrame)
{
    BuildScene(false, {});
    engine::SceneObject* barObject = engine::SceneObject::Create("Bar");
    barObject->AddComponent<engine::RectTransform>();
    auto* bar = barObject->AddComponent<engine::UiImage>();
    bar->SetType(engine::UiImage::Type::Filled);
    // A start value other than 0 makes the first frame's 0 prove that the controller wrote the
    // fill.
    bar->SetFillAmount(0.5f);
    loading->m_progressBar = bar;

    std::vector<float> fills;
    for (int i = 0; i < 30; ++i)
    {
        world.Step();
        EXPECT_EQ(bar->FillAmount(), loading->BarValue()) << "frame " << i + 1;
        fills.push_back(bar->FillAmount());
    }
    EXPECT_EQ(fills.front(), 0.0f);
    for (size_t i = 2; i < fills.size(); ++i)
        EXPECT_GT(fills[i], fills[i - 1]) << "frame " << i + 1;

    // The image is updated within the call, without waiting for the next frame.
    loading->EndProgress();
    EXPECT_EQ(bar->FillAmount(), 1.0f);
}

} // namespace
