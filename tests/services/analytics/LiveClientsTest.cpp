/*
 * Checks what the five registered analytics clients pass to their SDKs, from start-up through
 * consent changes to single events. Recorders stand where the SDKs would be, so a test performs an
 * action and compares the exact calls in order. Most tests go through the Analytics facade:
 * Initialize, then the consent notices, then events. Facebook and Firebase finish starting later,
 * the first after some frames and the second after the test answers its dependency check. The
 * parameterised test skips the facade and calls each client directly.
 */
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"
#include "services/ServicesTestSupport.h"
#include "services/analytics/AmplitudeAnalytics.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AppMetricaAnalytics.h"
#include "services/analytics/AppsflyerAnalytics.h"
#include "services/analytics/FacebookAnalytics.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/consent/GdprController.h"
#include "services/keys/ServiceKeys.h"
#include "services/remote_config/FirebaseConfig.h"
#include "services/remote_config/FirebaseManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using GDPR::GdprController;
using Flags = Analytics::ClientFlags;
using Strings = std::vector<std::string>;

namespace
{
// This key and the next must equal what the fixture loads from the template file, because the
// expected start-up calls are built from them.
constexpr const char* Key = "PLACEHOLDERDEVKEY00000";
constexpr const char* AmplitudeKey = "00000000-0000-0000-0000-000000000000";

// Members are built before the constructor body and destroyed after the destructor body, so the
// world and the recorders exist whenever the static state of consent, keys and clients is reset.
class LiveClientsTest : public ::testing::Test
{
  protected:
    LiveClientsTest()
    {
        GdprController::ResetForTests();
        ServiceKeys::Load(std::string(CRAFTBALL_SOURCE_DIR) + "/config/service-keys.template.json");
        Analytics::ResetForTests();
    }
    ~LiveClientsTest() override
    {
        Analytics::ResetForTests();
        GdprController::ResetForTests();
        ServiceKeys::ResetForTests();
    }

    // Gives the Firebase client the manager it needs to start. The options belong to the fixture,
    // so they stay valid for the whole test body.
    FirebaseManager* MakeManager()
    {
        auto* manager = engine::SceneObject::Create("Firebase")->AddComponent<FirebaseManager>();
        manager->m_firebaseOptions = engine::Ref<FirebaseConfig>(&options);
        return manager;
    }

    // What the consent controller raises, in its fixed order.
    static void Consent(bool analytics)
    {
        // Advertising consent is fixed at true, so with Consent(false) any SDK switch that turns
        // off is following the analytics choice.
        GdprController::ShareAdvertisementDataValueSet().Raise(true);
        GdprController::ShareAnalyticsDataValueSet().Raise(analytics);
        GdprController::PrivacyPolicyAccepted().Raise();
    }

    // Stops at the first frame in which Facebook reports itself started, and gives up after 20. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void StepUntilFacebookStarted()
    {
        for (int i = 0; i < 20 && !sdks.facebook->IsInitialized(); ++i)
            world.Step();
        ASSERT_TRUE(sdks.facebook->IsInitialized());
    }

    engine::testing::World world;
    servicestest::InstalledSdks sdks;
    FirebaseConfig options;
};

// Selects which client a case builds and which recorder it reads.
enum class Client
{
    Facebook,
    Appsflyer,
    Firebase,
    AppMetrica,
    Amplitude
};

// One event and the single SDK call expected from it. An empty value means the event carries no
// number, and name becomes the last part of the test name, so it must be unique and hold only
// letters, digits and underscores.
struct EventCase
{
    const char* name;
    Client client;
    const char* event;
    std::optional<float> value;
    AbstractAnalytics::EventData data;
    const char* sent;
};

class ClientEventTest : public LiveClientsTest, public ::testing::WithParamInterface<EventCase>
{
};

// The client is neither initialised nor given consent here, yet it still sends. Holding back
// events for readiness or consent is the facade's part, as the later tests show.
TEST_P(ClientEventTest, WhatEachClientPassesToItsSdk)
{
    const EventCase& c = GetParam();
    std::unique_ptr<AbstractAnalytics> client;
    // Points at a recorder owned by the fixture; every case of the switch sets it together with
    // the client.
    engine::SdkRecorder* sdk = nullptr;
    switch (c.client)
    {
    case Client::Facebook:
        client = std::make_unique<Velmar::FacebookAnalytics>();
        sdk = sdks.facebook.get();
        break;
    case Client::Appsflyer:
        client = std::make_unique<Velmar::AppsflyerAnalytics>();
        sdk = sdks.appsFlyer.get();
        break;
    case Client::Firebase:
        client = std::make_unique<Velmar::FirebaseAnalytics>();
        sdk = sdks.firebase.get();
        break;
    case Client::AppMetrica:
        client = std::make_unique<Velmar::AppMetricaAnalytics>();
        sdk = sdks.appMetrica.get();
        break;
    case Client::Amplitude:
        client = std::make_unique<AmplitudeAnalytics>();
        sdk = sdks.amplitude.get();
        break;
    }
    // A copy, because the case is const and a client may write into the map: Appsflyer adds the
    // value to it.
    AbstractAnalytics::EventData data = c.data;
    client->LogEvent(c.event, c.value, data);
    EXPECT_EQ(sdk->Calls(), Strings{c.sent});
}

// The cases show how each client treats the value. Facebook passes it beside the map, or null
// without one. Appsflyer stores it in the map under "value", so an old entry there is replaced:
// {value: old} with 3 gives {value: 3}. Firebase puts it ahead of the map entries and also
// rewrites the name, so "Level Achieved" becomes level_achieved. AppMetrica and Amplitude drop it
// and send only the name and a non-empty map.
INSTANTIATE_TEST_SUITE_P(
    Clients, ClientEventTest,
    ::testing::Values(
        EventCase{"FacebookBare",
                  Client::Facebook,
                  "game_press_home",
                  {},
                  {},
                  "LogAppEvent(game_press_home, null, {})"},
        EventCase{"FacebookValueAndMap",
                  Client::Facebook,
                  "Earn Gold",
                  2.5f,
                  {{"id", "7"}},
                  "LogAppEvent(Earn Gold, 2.5, {id: 7})"},
        EventCase{
            "AppsflyerBare", Client::Appsflyer, "day_1_session", {}, {}, "SendEvent(day_1_session, {})"},
        EventCase{"AppsflyerValueJoinsTheMap",
                  Client::Appsflyer,
                  "Earn Gold",
                  2.5f,
                  {{"id", "7"}},
                  "SendEvent(Earn Gold, {id: 7, value: 2.5})"},
        EventCase{"AppsflyerValueReplacesOne",
                  Client::Appsflyer,
                  "x",
                  3.f,
                  {{"value", "old"}},
                  "SendEvent(x, {value: 3})"},
        EventCase{
            "FirebaseBlanksAndCase", Client::Firebase, "Level Achieved", {}, {}, "LogEvent(level_achieved)"},
        EventCase{"FirebaseNoBlanks", Client::Firebase, "Day_1_Session", {}, {}, "LogEvent(day_1_session)"},
        EventCase{"FirebaseValueFirst",
                  Client::Firebase,
                  "Earn Gold",
                  2.5f,
                  {{"id", "7"}, {"amount", "2"}},
                  "LogEvent(earn_gold, [value: 2.5, id: 7, amount: 2])"},
        EventCase{"FirebaseMapOnly",
                  Client::Firebase,
                  "game_start_level",
                  {},
                  {{"level_number", "3"}},
                  "LogEvent(game_start_level, [level_number: 3])"},
        EventCase{"AppMetricaNameOnly",
                  Client::AppMetrica,
                  "game_press_home",
                  4.f,
                  {},
                  "ReportEvent(game_press_home)"},
        EventCase{"AppMetricaMapWithoutValue",
                  Client::AppMetrica,
                  "shelf_press_item",
                  4.f,
                  {{"item_level", "2"}},
                  "ReportEvent(shelf_press_item, {item_level: 2})"},
        EventCase{
            "AmplitudeNameOnly", Client::Amplitude, "game_press_home", 4.f, {}, "LogEvent(game_press_home)"},
        EventCase{"AmplitudeMapWithoutValue",
                  Client::Amplitude,
                  "shelf_press_item",
                  {},
                  {{"item_level", "2"}},
                  "LogEvent(shelf_press_item, {item_level: 2})"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// One map travels through all clients of a send. Appsflyer comes first and writes value: 1.5 into
// it, so AppMetrica and Amplitude report a value they would otherwise drop. Changing the client
// order, or giving each client its own copy, changes what these two send.
TEST_F(LiveClientsTest, TheAttributionValueIsSeenByTheClientsAfterItInTheSameSend)
{
    Analytics::Initialize(false, nullptr);
    Consent(true);
    // Drops the calls made during start-up, so that the purchase is the only thing compared.
    sdks.ClearCalls();
    // Together these bits select the Appsflyer, AppMetrica and Amplitude clients.
    const auto mask = static_cast<Flags>(16 | 256 | 32);
    Analytics::LogEventForce(mask, "purchase", 1.5f, {{"item", "hammer"}});
    EXPECT_EQ(sdks.appsFlyer->Calls(), Strings{"SendEvent(purchase, {item: hammer, value: 1.5})"});
    EXPECT_EQ(sdks.appMetrica->Calls(), Strings{"ReportEvent(purchase, {item: hammer, value: 1.5})"});
    EXPECT_EQ(sdks.amplitude->Calls(), Strings{"LogEvent(purchase, {item: hammer, value: 1.5})"});
}

TEST_F(LiveClientsTest, EachClientTakesItsSwitchBeforeItStartsAndTheLateOnesApplyItOnceStarted)
{
    // The manager must exist before the clients start; without one the Firebase client does not
    // become ready.
    MakeManager();
    Analytics::Initialize(false, nullptr);
    Consent(false);

    // The switch has the opposite sense here: analytics consent false turns into StopSDK(True). It
    // comes ahead of the key and InitSDK, so the SDK already knows the choice when it starts.
    EXPECT_EQ(
        sdks.appsFlyer->Calls(),
        (Strings{"StopSDK(True)", std::string("SetDeveloperKey(") + Key + ")", "SetAppID(com.example.game)",
                 std::string("InitSDK(") + Key + ", AppsFlyerTrackingCallbacks)"}));
    EXPECT_EQ(sdks.appMetrica->Calls(), (Strings{"SetStatisticsSending(False)", "Activate()"}));
    EXPECT_EQ(sdks.amplitude->Calls(),
              (Strings{"TrackSessionEvents(False)", "SetLogging(True)",
                       std::string("Init(https://events.invalid/events, ") + AmplitudeKey + ")"}));
    // The two late clients touch nothing but their start until it completes.
    EXPECT_EQ(sdks.facebook->Calls(), Strings{"Init()"});
    EXPECT_TRUE(sdks.firebase->Calls().empty());
    // The dependency check has been asked for but not answered, which is why Firebase has no
    // switch set yet.
    EXPECT_EQ(sdks.remoteConfig->calls, Strings{"CheckAndFixDependenciesAsync"});

    StepUntilFacebookStarted();
    // Once started, Facebook applies the stored choice after ActivateApp. Collection of the
    // advertiser ID follows the analytics choice too: it is off although advertising consent was
    // raised as true.
    EXPECT_EQ(sdks.facebook->Calls(), (Strings{"Init()", "ActivateApp()", "SetAutoLogAppEventsEnabled(False)",
                                               "SetAdvertiserIDCollectionEnabled(False)"}));
    EXPECT_TRUE(world.Log().Contains("Facebook Initialized"));

    // The test decides when this answer comes; the Firebase client applies its switch as a result
    // of it, with no further frame.
    sdks.remoteConfig->AnswerDependencies(engine::IRemoteConfigService::DependencyStatus::Available);
    EXPECT_EQ(sdks.firebase->Calls(), Strings{"SetAnalyticsCollectionEnabled(False)"});
    // The token and the configuration fetch go ahead even with analytics sharing off.
    EXPECT_EQ(sdks.remoteConfig->calls,
              (Strings{"CheckAndFixDependenciesAsync", "DefaultApp", "GetTokenAsync", "FetchAsync(0)"}));
    // Ready and allowed to send are separate states: here every client has started and none may
    // send ordinary events.
    for (AbstractAnalytics* client : Analytics::ClientsInOrder())
        EXPECT_TRUE(client->Ready() && !client->IsSendAnalytics()) << client->Name();
}

TEST_F(LiveClientsTest, ASharingChangeFromTheSettingsWindowReachesEverySdk)
{
    MakeManager();
    Analytics::Initialize(false, nullptr);
    Consent(true);
    // Both late clients have to be running first, since until then they keep a choice to
    // themselves instead of passing it to the SDK.
    StepUntilFacebookStarted();
    sdks.remoteConfig->AnswerDependencies(engine::IRemoteConfigService::DependencyStatus::Available);
    sdks.ClearCalls();

    // Raises the analytics notice alone, as a change of choice after start-up. Each SDK gets just
    // its own switch and is not started again.
    GdprController::ShareAnalyticsDataValueSet().Raise(false);
    EXPECT_EQ(sdks.facebook->Calls(),
              (Strings{"SetAutoLogAppEventsEnabled(False)", "SetAdvertiserIDCollectionEnabled(False)"}));
    EXPECT_EQ(sdks.appsFlyer->Calls(), Strings{"StopSDK(True)"});
    EXPECT_EQ(sdks.firebase->Calls(), Strings{"SetAnalyticsCollectionEnabled(False)"});
    EXPECT_EQ(sdks.appMetrica->Calls(), Strings{"SetStatisticsSending(False)"});
    EXPECT_EQ(sdks.amplitude->Calls(), Strings{"TrackSessionEvents(False)"});

    // The facade now skips all five for ordinary events.
    sdks.ClearCalls();
    // An ordinary send honours each client's sharing switch, unlike LogEventForce, which passes it
    // by.
    Analytics::LogEvent(Flags::All, "Video Expired");
    EXPECT_TRUE(sdks.facebook->Calls().empty() && sdks.appsFlyer->Calls().empty() &&
                sdks.firebase->Calls().empty() && sdks.appMetrica->Calls().empty() &&
                sdks.amplitude->Calls().empty());

    GdprController::ShareAnalyticsDataValueSet().Raise(true);
    // Raising consent set the SDK switches again; those calls are cleared so that only the event
    // remains.
    sdks.ClearCalls();
    Analytics::LogEvent(Flags::All, "Video Expired");
    EXPECT_EQ(sdks.facebook->Calls(), Strings{"LogAppEvent(Video Expired, null, {})"});
    EXPECT_EQ(sdks.appsFlyer->Calls(), Strings{"SendEvent(Video Expired, {})"});
    EXPECT_EQ(sdks.firebase->Calls(), Strings{"LogEvent(video_expired)"});
    EXPECT_EQ(sdks.appMetrica->Calls(), Strings{"ReportEvent(Video Expired)"});
    EXPECT_EQ(sdks.amplitude->Calls(), Strings{"LogEvent(Video Expired)"});
}

// Forcing an event overrides a refused sharing choice but not readiness. With Consent(false), the
// three started clients send it, while Facebook and Firebase are skipped with a line in the log.
TEST_F(LiveClientsTest, AForcedEventRightAfterAcceptanceReachesTheLateClientsOnlyOnceStarted)
{
    MakeManager();
    Analytics::Initialize(false, nullptr);
    Consent(false);
    sdks.ClearCalls();
    world.Log().Clear();

    Analytics::LogEventForce(Flags::All, "gdpr_accepted");
    EXPECT_EQ(sdks.appsFlyer->Calls(), Strings{"SendEvent(gdpr_accepted, {})"});
    EXPECT_EQ(sdks.appMetrica->Calls(), Strings{"ReportEvent(gdpr_accepted)"});
    EXPECT_EQ(sdks.amplitude->Calls(), Strings{"LogEvent(gdpr_accepted)"});
    EXPECT_TRUE(world.Log().Contains("Analytics.LogEvent(gdpr_accepted). FacebookAnalytics is not ready"));
    EXPECT_TRUE(world.Log().Contains("Analytics.LogEvent(gdpr_accepted). FirebaseAnalytics is not ready"));

    StepUntilFacebookStarted();
    sdks.remoteConfig->AnswerDependencies(engine::IRemoteConfigService::DependencyStatus::Available);
    // Clears the calls made while the late clients started, so the checks below see only the
    // second send.
    sdks.ClearCalls();
    Analytics::LogEventForce(Flags::All, "gdpr_accepted");
    EXPECT_EQ(sdks.facebook->Calls(), Strings{"LogAppEvent(gdpr_accepted, null, {})"});
    EXPECT_EQ(sdks.firebase->Calls(), Strings{"LogEvent(gdpr_accepted)"});
}

// Counts reports to the facade, which differ from readiness. Firebase reports as number 4 here
// although no manager exists, and AppMetrica, which starts as soon as consent comes, is the other
// one that reports late.
TEST_F(LiveClientsTest, ThreeClientsReportAtOnceAndTheOtherTwoFourFramesLater)
{
    int completed = 0;
    Analytics::Initialize(false, [&completed] { ++completed; });
    EXPECT_TRUE(world.Log().Contains("AmplitudeAnalytics initialized (3/5)"));
    EXPECT_FALSE(world.Log().Contains("(4/5)"));
    // Three frames must not be enough and the fourth must be, so splitting the steps pins the
    // exact frame. The completion callback runs once, after the fifth report.
    world.Step(3);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(Analytics::IsInitialized());
    world.Step();
    EXPECT_TRUE(world.Log().Contains("FirebaseAnalytics initialized (4/5)"));
    EXPECT_TRUE(world.Log().Contains("AppMetricaAnalytics initialized (5/5)"));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Analytics::IsInitialized());
}

// The client stays in the registry and can be fetched. It just does not become ready, logs the
// reason and leaves the remote configuration service untouched.
TEST_F(LiveClientsTest, WithoutAManagerTheFirebaseClientIsNeverReadyAndSaysWhy)
{
    Analytics::Initialize(false, nullptr);
    Consent(true);
    EXPECT_FALSE(Analytics::GetClient(Flags::Firebase)->Ready());
    EXPECT_TRUE(
        world.Log().Contains("FirebaseAnalytics: no FirebaseManager; remote configuration does not start"));
    EXPECT_TRUE(sdks.remoteConfig->calls.empty());
}

TEST_F(LiveClientsTest, NoKeyReachesTheConsole)
{
    engine::ServiceSdks::ResetForTests(); // the desktop stand-ins, which write the lines
    Analytics::ResetForTests();
    Analytics::Initialize(false, nullptr);
    Consent(true);
    // These two lines prove that the start calls were written, with *** where the key would be.
    // Without them, the checks for missing keys would also pass on an empty log.
    EXPECT_TRUE(world.Log().Contains("[sdk] AppsFlyer.InitSDK(***, AppsFlyerTrackingCallbacks)"));
    EXPECT_TRUE(world.Log().Contains("[sdk] Amplitude.Init(https://events.invalid/events, ***)"));
    EXPECT_FALSE(world.Log().Contains(Key));
    EXPECT_FALSE(world.Log().Contains(AmplitudeKey));
}

} // namespace
