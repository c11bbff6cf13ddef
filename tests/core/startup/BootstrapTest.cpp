/*
 * Creates the start-up object in a test world and checks what it does on creation, on pause and
 * resume, as a second copy and on messages from the native side. The fakes write their calls as
 * text into a recording, so their order can be compared directly. Completion takes a longer path:
 * a client reports from a worker, the report waits in MainThreadExecutor, and the next frame
 * dispatches Bootstraped. Native messages are logged as received and then parsed. Many checks
 * compare whole lists, so earlier entries are cleared first.
 */
#include "core/startup/Bootstrap.h"
#include "core/events/EventDispatcher.h"
#include "core/native/Utils.h"
#include "core/settings/Settings.h"
#include "core/startup/FPS.h"
#include "core/startup/GlobalConfigSeam.h"
#include "core/startup/LifecycleHelper.h"
#include "core/threading/MainThreadExecutor.h"
#include "engine/content/Messages.h"
#include "engine/frame/Engine.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "services/ads/AdsConsole.h"

#include "core/CoreTestSupport.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// The config hook installed in SetUp captures nothing, so it reaches the current test's recording
// through this pointer. It is valid only between SetUp and TearDown.
coretest::Recording* g_recording = nullptr;

class BootstrapTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        game::RegisterGameTypes();
        // A version code of its own, so the stored one is known to come from the start-up (the test
        // world puts the default facts back).
        engine::ApplicationInfo info;
        info.versionCode = 7;
        engine::Application::SetInfo(info);
        g_recording = &recording;
        GlobalConfigSeam::Install({[] { g_recording->Add("config.Load"); }, nullptr, nullptr});
        ASSERT_TRUE(engine::Preferences::Load(folder.Path()));
        world.MakeScene("Launcher");
        // Runs the work that other threads queue for the main thread; the completion event depends
        // on it.
        engine::SceneObject::Create("Executors")->AddComponent<MainThreadExecutor>();
    }
    void TearDown() override { g_recording = nullptr; }

    // Adding the component runs the start-up at once, before any world step. Whatever it reads,
    // such as the version, the config hook and the preferences, must therefore be set before this
    // call.
    Bootstrap* CreateBootstrap(const char* name = "Bootstrap")
    {
        return engine::SceneObject::Create(name)->AddComponent<Bootstrap>();
    }

    // Records the event together with its frame number, so a test can check when it came as well
    // as whether it came. Call it before the clients report, or the event is missed.
    void ListenForBootstraped()
    {
        EventDispatcher::Instance().AddListener(
            Velmar::EventType::Bootstraped,
            EventDispatcher::Handler(
                &recording, "probe",
                [this](Velmar::EventType, const std::any&)
                { recording.Add("Bootstraped in frame " + std::to_string(engine::Time::FrameCount())); }),
            0);
    }

    engine::testing::World world;
    coretest::Recording recording;
    // Holds the fake analytics clients and the native bridge. It is built from recording and so
    // must be declared after it.
    coretest::CoreStatics statics{recording};
    coretest::TempFolder folder;
};

TEST_F(BootstrapTest, StartUpConfiguresTheDeviceCountsTheLaunchAndStartsTheServicesInOrder)
{
    Bootstrap* bootstrap = CreateBootstrap();

    // No frame has been stepped yet, so the config load and both services ran during creation. The
    // config comes first, ahead of the services that follow it.
    EXPECT_EQ(recording.Entries(), (std::vector<std::string>{"config.Load", "ads.Initialize(True, False)",
                                                             "analytics1.Initialize"}));
    EXPECT_EQ(engine::Application::SleepTimeout(), engine::Application::SleepTimeoutNever);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::RunInBackground());
    EXPECT_FALSE(engine::Application::MultiTouchEnabled());
    EXPECT_EQ(Bootstrap::Instance(), bootstrap);
    // Being in the persistent scene is what keeps the object alive when the launcher scene is
    // left.
    EXPECT_EQ(bootstrap->GetSceneObject()->GetScene(), engine::SceneManager::PersistentScene());
    EXPECT_TRUE(Velmar::Settings::GameFirstLaunch());

    // The launch was written to disk by the start-up itself.
    engine::Preferences::ResetForTests();
    ASSERT_TRUE(engine::Preferences::Load(folder.Path()));
    // These come from the reloaded file and not from memory; 7 is the version code given in SetUp.
    EXPECT_EQ(engine::Preferences::GetInt("__launch_count__"), 1);
    EXPECT_EQ(engine::Preferences::GetInt("__current_version__"), 7);
}

TEST_F(BootstrapTest, BootstrapedIsDispatchedOnTheMainThreadInTheFrameAfterTheWorkerReported)
{
    ListenForBootstraped();
    CreateBootstrap();
    // Two frames pass first, so a report made now belongs to frame 3.
    world.Step(2);
    recording.Clear();

    statics.clients[0]->ReportFromWorker();
    // The worker only queues the report. Nothing has been dispatched yet, which keeps listeners
    // off the worker thread.
    EXPECT_EQ(MainThreadExecutor::Pending(), 1u);
    EXPECT_TRUE(recording.Entries().empty());
    // One frame would deliver the event; the second shows that it is not sent again, as the list
    // must hold a single entry.
    world.Step(2);
    EXPECT_EQ(recording.Entries(), std::vector<std::string>{"Bootstraped in frame 3"});
    EXPECT_TRUE(Analytics::IsInitialized());
}

TEST_F(BootstrapTest, TheCompletionWaitsForTheLastOfSeveralClients)
{
    coretest::Recording clientsRecording;
    // Brings in two clients with a recording of their own, so their calls do not mix with the
    // event entry in the fixture's recording.
    coretest::CoreStatics twoClients{clientsRecording, 2};
    ListenForBootstraped();
    CreateBootstrap();
    // The clients report in reverse order, so completion cannot depend on the last one in the list
    // being the last to finish.
    twoClients.clients[1]->ReportFromWorker();
    world.Step(2);
    EXPECT_EQ(MainThreadExecutor::Pending(), 0u);
    twoClients.clients[0]->ReportFromWorker();
    world.Step();
    // Only the last entry is compared, because the recording was not cleared and still holds the
    // lines from the start-up.
    EXPECT_EQ(recording.Entries().back(), "Bootstraped in frame 3");
}

TEST_F(BootstrapTest, ASecondCopyCountsTheLaunchThenDestroysItselfWithoutRestartingServices)
{
    Bootstrap* first = CreateBootstrap();
    world.Step();
    engine::Scene* later = engine::SceneManager::CreateScene("Launcher again");
    engine::SceneManager::SetActiveScene(later);
    recording.Clear();

    Bootstrap* second = CreateBootstrap("Bootstrap copy");
    // The id is taken while the object is alive; after the next step the pointer must not be used
    // any more.
    const uint64_t secondObject = second->GetSceneObject()->InstanceId();
    EXPECT_TRUE(recording.Entries().empty());
    EXPECT_EQ(Bootstrap::Instance(), first);
    // The copy does not vanish during its own creation; it takes a frame until it is gone.
    world.Step();

    EXPECT_FALSE(engine::Object::IsAlive(secondObject));
    EXPECT_EQ(Bootstrap::Instance(), first);
    engine::Preferences::ResetForTests();
    ASSERT_TRUE(engine::Preferences::Load(folder.Path()));
    // The copy counted a launch before it gave way, so the stored number is 2 although the
    // services started once.
    EXPECT_EQ(engine::Preferences::GetInt("__launch_count__"), 2);
}

TEST_F(BootstrapTest, PauseAndResumeReachAnalyticsBeforeAds)
{
    CreateBootstrap();
    world.Step();
    recording.Clear();

    engine::Engine::SetPaused(false); // a resume without a pause before it
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);

    // Each change reaches analytics before ads. The unpaired resume at the start is passed on like
    // any other, so receivers must cope with a resume that no pause preceded.
    EXPECT_EQ(recording.Entries(),
              (std::vector<std::string>{"analytics1.OnApplicationResume", "ads.OnApplicationPause(False)",
                                        "analytics1.OnApplicationPause", "ads.OnApplicationPause(True)",
                                        "analytics1.OnApplicationResume", "ads.OnApplicationPause(False)"}));
    // The stamp is 0 until a pause is recorded, so a positive value shows that the pause reached
    // LifecycleHelper.
    EXPECT_GT(LifecycleHelper::LastActiveTime(), 0.0);
}

// A message with the full log it must produce and the button numbers the alert callback must
// receive. Empty answers mean that the alert is still waiting afterwards.
struct NativeMessageCase
{
    const char* name;
    const char* message;
    std::vector<std::string> lines;
    std::vector<int> answers;
};

class BootstrapNativeMessageTest : public BootstrapTest,
                                   public ::testing::WithParamInterface<NativeMessageCase>
{
};

TEST_P(BootstrapNativeMessageTest, AnswersThePendingAlertOrLogs)
{
    CreateBootstrap();
    world.Step();
    std::vector<int> answers;
    // An alert has to be pending before the message arrives, or there would be no callback to
    // answer.
    Utils::ShowSystemAlert("t", "m", "OK", "Cancel", "", [&answers](int b) { answers.push_back(b); });
    world.Log().Clear();

    // The message is addressed by object name and method name, so it arrives only because
    // CreateBootstrap names the object "Bootstrap" by default.
    engine::Messages::Send("Bootstrap", "OnNativeMessage", GetParam().message);
    world.Step();

    EXPECT_EQ(world.Log().Texts(), GetParam().lines);
    EXPECT_EQ(answers, GetParam().answers);
    EXPECT_EQ(Utils::HasPendingAlert(), GetParam().answers.empty());
}

// A valid message is the exact word dialog, a colon and a 32-bit number; parts after the number
// are ignored, so "dialog:0:later" answers 0. 4294967296 is 2 to the power 32 and would wrap to 0
// if it were cut down, answering the wrong button, so it has to be refused. Other words, including
// "Dialog" with a capital, are logged and change nothing.
INSTANTIATE_TEST_SUITE_P(
    Messages, BootstrapNativeMessageTest,
    ::testing::Values(
        NativeMessageCase{"ButtonOne", "dialog:1", {"OnNativeMessage(dialog:1)"}, {1}},
        NativeMessageCase{"ExtraPartIgnored", "dialog:0:later", {"OnNativeMessage(dialog:0:later)"}, {0}},
        NativeMessageCase{
            "NoNumber", "dialog", {"OnNativeMessage(dialog)", "OnNativeMessage: invalid msg: dialog"}, {}},
        NativeMessageCase{"EmptyNumber",
                          "dialog:",
                          {"OnNativeMessage(dialog:)", "OnNativeMessage: '' is not a 32-bit integer"},
                          {}},
        NativeMessageCase{"NotANumber",
                          "dialog:two",
                          {"OnNativeMessage(dialog:two)", "OnNativeMessage: 'two' is not a 32-bit integer"},
                          {}},
        NativeMessageCase{
            "TooLarge",
            "dialog:4294967296",
            {"OnNativeMessage(dialog:4294967296)", "OnNativeMessage: '4294967296' is not a 32-bit integer"},
            {}},
        NativeMessageCase{"OtherCase", "Dialog:1", {"OnNativeMessage(Dialog:1)"}, {}},
        NativeMessageCase{"OtherWord", "rate:1", {"OnNativeMessage(rate:1)"}, {}},
        NativeMessageCase{"Empty", "", {"OnNativeMessage()"}, {}}),
    [](const ::testing::TestParamInfo<NativeMessageCase>& info) { return std::string(info.param.name); });

TEST_F(BootstrapTest, AFailingAlertCallbackIsCaughtAndLogged)
{
    Bootstrap* bootstrap = CreateBootstrap();
    Utils::ShowSystemAlert("t", "m", "OK", "", "", [](int) { throw std::runtime_error("callback broke"); });
    world.Log().Clear();
    // Called directly, so an exception escaping from the callback would end the test here.
    bootstrap->OnNativeMessage("dialog:1");
    EXPECT_EQ(world.Log().Texts(),
              (std::vector<std::string>{"OnNativeMessage(dialog:1)", "OnNativeMessage: callback broke"}));
    // The alert is used up even though its callback threw, so a later message cannot run the same
    // callback again.
    EXPECT_FALSE(Utils::HasPendingAlert());
}

TEST_F(BootstrapTest, ADesktopAlertIsAnsweredWithTheScriptedButtonThroughTheStartUpObject)
{
    CreateBootstrap();
    world.Step();
    std::vector<int> answers;
    // The scripted answer is set before the alert is shown, since the bridge replies to that alert
    // with it.
    statics.bridge->ScriptAlertAnswer(2);
    Utils::ShowSystemAlert("t", "m", "OK", "Cancel", "More", [&answers](int b) { answers.push_back(b); });
    // The answer does not come from inside ShowSystemAlert. It arrives in the next frame as a
    // native message, as the log line checked below shows.
    EXPECT_TRUE(answers.empty());
    world.Step();
    EXPECT_EQ(answers, std::vector<int>{2});
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "OnNativeMessage(dialog:2)"));
}

// The text sent, the rate in force afterwards and whether the text must be refused.
struct TapticCase
{
    const char* text;
    float expected;
    bool refused;
};

class BootstrapTapticRateTest : public BootstrapTest, public ::testing::WithParamInterface<TapticCase>
{
};

TEST_P(BootstrapTapticRateTest, TakesOnlyAFiniteNonNegativeNumber)
{
    Bootstrap* bootstrap = CreateBootstrap();
    world.Log().Clear();
    bootstrap->SetTapticRate(GetParam().text);
    EXPECT_EQ(GlobalConfigSeam::TapticRate(), GetParam().expected);
    // The call is logged whether or not the text is accepted; a refusal adds a second line that
    // quotes it.
    std::vector<std::string> lines = {std::string("SetTapticRate(") + GetParam().text + ")"};
    if (GetParam().refused)
        lines.push_back(std::string("SetTapticRate: '") + GetParam().text +
                        "' is not a finite, non-negative number");
    EXPECT_EQ(world.Log().Texts(), lines);
}

// Refused texts leave the rate as it was, which is the 0.5 in those rows. Zero is accepted as the
// lower bound and an exponent is allowed, so "1E-3" gives 0.001. NaN and Infinity are refused as
// not finite, and "0,25" because of its comma.
INSTANTIATE_TEST_SUITE_P(Texts, BootstrapTapticRateTest,
                         ::testing::Values(TapticCase{"0.25", 0.25f, false}, TapticCase{"0", 0.0f, false},
                                           TapticCase{"1E-3", 0.001f, false}, TapticCase{"abc", 0.5f, true},
                                           TapticCase{"", 0.5f, true}, TapticCase{"-1", 0.5f, true},
                                           TapticCase{"NaN", 0.5f, true}, TapticCase{"Infinity", 0.5f, true},
                                           TapticCase{"0,25", 0.5f, true}),
                         testsupport::RowName());

TEST_F(BootstrapTest, ShowFpsAndShowAdsConsoleActivateTheirInactiveObjectsUnderCanvas)
{
    Bootstrap* bootstrap = CreateBootstrap();
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    engine::SceneObject* fps = engine::SceneObject::Create("FPS", canvas->GetTransform());
    fps->AddComponent<FPS>();
    // Both objects start inactive, so the lookup under Canvas has to include inactive children to
    // find them.
    fps->SetActive(false);
    engine::SceneObject* console = engine::SceneObject::Create("AdsConsole", canvas->GetTransform());
    console->AddComponent<AdsConsole>();
    console->SetActive(false);

    bootstrap->ShowFps("");
    EXPECT_TRUE(fps->ActiveSelf());
    // Each call switches on its own object only; the console stays off until it is asked for.
    EXPECT_FALSE(console->ActiveSelf());
    bootstrap->ShowAdsConsole("");
    EXPECT_TRUE(console->ActiveSelf());
}

TEST_F(BootstrapTest, ShowFpsWithoutCanvasDoesNothing)
{
    Bootstrap* bootstrap = CreateBootstrap();
    world.Log().Clear();
    bootstrap->ShowFps("");
    bootstrap->ShowAdsConsole("");
    bootstrap->GodIt("");
    // A missing Canvas is not an error: the calls return without a log line, whereas SetTapticRate
    // and OnNativeMessage log every call they get in these tests.
    EXPECT_TRUE(world.Log().Texts().empty());
}

} // namespace
