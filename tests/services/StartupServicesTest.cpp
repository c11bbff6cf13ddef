/*
 * Checks how analytics, ad mediation and the two start-up waiters behave when first started,
 * started again, paused, or run without what they depend on. Analytics and Mediation are static,
 * so the fixtures put recording clients behind them and reset them around tests. Results are read
 * from three places: the recorded client calls, the world's log and the preferences. The time-out
 * tests also switch the content root, which must happen before Mediation::Initialize loads the ads
 * configuration.
 */
#include "core/commands/ActionCommand.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/settings/Settings.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"
#include "services/ads/AbstractMediation.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"
#include "services/consent/PrivacyPolicyWaiter.h"
#include "services/remote_config/FirebaseWaiter.h"

#include "core/CoreTestSupport.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
class AnalyticsTest : public ::testing::Test
{
  protected:
    engine::testing::World world;
    coretest::Recording recording;
    // Two clients are the smallest number that can tell the first report from the last one.
    coretest::CoreStatics statics{recording, 2};
};

TEST_F(AnalyticsTest, TheCallbackRunsOnceOnTheLastReportersThreadWithTheLogLines)
{
    // A list and not a single id, so that a second run of the callback would show up in the size.
    std::vector<std::thread::id> ranOn;
    Analytics::Initialize(false, [&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
    EXPECT_EQ(recording.Entries(),
              (std::vector<std::string>{"analytics1.Initialize", "analytics2.Initialize"}));

    // The second client reports first on purpose: the log must count reports (1/2, then 2/2) and
    // not positions in the client list. After one report the callback must still be waiting.
    statics.clients[1]->ReportFromWorker();
    EXPECT_TRUE(ranOn.empty());
    EXPECT_FALSE(Analytics::IsInitialized());
    statics.clients[0]->ReportFromWorker();

    // Fatal on failure, because the next line reads the first element.
    ASSERT_EQ(ranOn.size(), 1u);
    // The callback is not moved to the main thread, so whatever is passed to Initialize has to
    // tolerate a worker thread.
    EXPECT_NE(ranOn[0], std::this_thread::get_id());
    EXPECT_TRUE(Analytics::IsInitialized());
    EXPECT_EQ(
        world.Log().Texts(),
        (std::vector<std::string>{
            "<color=green>Analytics.Initialize</color>: Initializing with 2 clients: analytics1, analytics2",
            "<color=green>Analytics.OnInitialized</color>: analytics2 initialized (1/2)",
            "<color=green>Analytics.OnInitialized</color>: analytics1 initialized (2/2)",
            "<color=green>Analytics</color>: Complete Initialize!"}));
}

TEST_F(AnalyticsTest, ASecondInitializeOnceInitializedOnlyWritesAnError)
{
    // A null callback is accepted; both clients must report before analytics counts as
    // initialised.
    Analytics::Initialize(false, nullptr);
    statics.clients[0]->ReportFromWorker();
    statics.clients[1]->ReportFromWorker();
    recording.Clear();
    world.Log().Clear();
    bool called = false;

    // The new callback is dropped and not run at once, so a caller that waits for it after a
    // repeated start would wait forever.
    Analytics::Initialize(false, [&called] { called = true; });

    EXPECT_TRUE(recording.Entries().empty());
    EXPECT_FALSE(called);
    EXPECT_EQ(world.Log().Texts(), std::vector<std::string>{"Analytics already initialized"});
}

// One stored install stamp and whether initialisation should overwrite it.
struct InstallTimeCase
{
    const char* stored; // null: absent
    bool replaced;
};

class InstallTimeTest : public AnalyticsTest, public ::testing::WithParamInterface<InstallTimeCase>
{
};

TEST_P(InstallTimeTest, ANonPositiveOrAbsentStampIsReplacedByNow)
{
    // The stamp is kept as text in the preferences; a null row leaves the key absent.
    if (GetParam().stored)
        engine::Preferences::SetString("AnalyticsInstallTime", GetParam().stored);
    Analytics::Initialize(false, nullptr);
    // The fallback of -5 differs from all the stored values, so a key that was never written fails
    // both branches below.
    const int64_t ticks = Velmar::Settings::PrefsGetLong("AnalyticsInstallTime", -5);
    if (GetParam().replaced)
        EXPECT_GT(ticks, 9460000000000000LL); // after the year 2000, in ticks since 1970
    else
        EXPECT_EQ(ticks, 12345);
    EXPECT_EQ(Analytics::InstallTimeTicks(), ticks);
}

// 0 is the boundary and counts as missing. 12345 is kept although it lies moments after 1970, as
// only the sign is judged and not how plausible the time is.
INSTANTIATE_TEST_SUITE_P(Stored, InstallTimeTest,
                         ::testing::Values(InstallTimeCase{nullptr, true}, InstallTimeCase{"-1", true},
                                           InstallTimeCase{"0", true}, InstallTimeCase{"12345", false}),
                         testsupport::RowName());

TEST_F(AnalyticsTest, PauseBeforeAnyResumeAddsNoPlayTimeButStillTellsTheClients)
{
    // With no earlier resume there is no starting moment to measure from, so the total stays
    // exactly 0 and no activity line is written.
    Analytics::OnApplicationPause();
    EXPECT_EQ(Analytics::TimePlayedSeconds(), 0.0f);
    EXPECT_FALSE(world.Log().Contains("[Analytics] Application active for"));
    EXPECT_EQ(recording.Entries(),
              (std::vector<std::string>{"analytics1.OnApplicationPause", "analytics2.OnApplicationPause"}));
}

TEST_F(AnalyticsTest, PauseAfterAResumeAccumulatesAndStoresThePlayTime)
{
    // Seeds the total of earlier sessions: the new play time must be added to it and not replace
    // it.
    engine::Preferences::SetFloat("AnalyticsTimePlayed", 100.0f);
    Analytics::OnApplicationResume();
    Analytics::OnApplicationPause();
    // At least and not greater than, because resume and pause follow each other so closely that
    // the measured time may be 0.
    EXPECT_GE(Analytics::TimePlayedSeconds(), 100.0f);
    EXPECT_EQ(engine::Preferences::GetFloat("AnalyticsTimePlayed"), Analytics::TimePlayedSeconds());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "[Analytics] Application active for "));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, " seconds. Accumulative time play "));
}

TEST(MediationTest, ASecondInitializeWritesAnInformationLineAndMakesNoSecondClient)
{
    engine::testing::World world;
    coretest::Recording recording;
    coretest::CoreStatics statics{recording};
    Mediation::Initialize();
    // Kept to compare addresses: the second call must leave this very client in place. The
    // recorded list confirms that it was not initialised again either.
    AbstractMediation* client = Mediation::Client();
    Mediation::Initialize();
    EXPECT_EQ(Mediation::Client(), client);
    EXPECT_EQ(recording.Entries(), std::vector<std::string>{"ads.Initialize(True, False)"});
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Info),
              std::vector<std::string>{
                  "<color=green>Mediation.Initialize</color>: Mediation is already initialized"});
    EXPECT_TRUE(Mediation::ShouldShowAds());
}

struct TimeOutCase
{
    const char* adsConfig; // null: the shipped content
    float expected;
};

class MediationTimeOutTest : public scenetest::SceneServicesTest,
                             public ::testing::WithParamInterface<TimeOutCase>
{
  protected:
    // Runs after the base fixture is set up, so a client or time-out left by an earlier test
    // cannot leak into the 0 expected before Initialize.
    MediationTimeOutTest() { Mediation::ResetForTests(); }
    ~MediationTimeOutTest() override
    {
        Mediation::ResetForTests();
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the program.
        std::filesystem::remove_all(m_content.Path(), ec);
    }

    /// A content folder of its own whose GlobalConfig holds the given ads configuration.
    void UseAdsConfig(const std::string& json)
    {
        // Content is looked up below a Resources folder, and GlobalConfig points to the ads
        // configuration by asset name, so both files are needed and the names must match.
        const std::filesystem::path resources = std::filesystem::path(m_content.Path()) / "Resources";
        std::filesystem::create_directories(resources);
        std::ofstream(resources / "GlobalConfig.json")
            << R"({ "type": "GlobalConfig", "fields": { "adsConfig": { "asset": "AdsConfig" } } })";
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // file is complete before the content root is switched.
        std::ofstream(resources / "AdsConfig.json") << json;
        engine::Content::SetRoot(m_content.Path());
    }

  private:
    coretest::TempFolder m_content;
};

TEST_P(MediationTimeOutTest, InitializeTakesTheAfterInterstitialTimeOutFromTheAsset)
{
    if (GetParam().adsConfig)
        UseAdsConfig(GetParam().adsConfig);
    // The time-out is read from the asset during Initialize and not earlier, hence 0 at this
    // point.
    EXPECT_EQ(Mediation::TimeOut(), 0.0f);
    Mediation::Initialize();
    EXPECT_EQ(Mediation::TimeOut(), GetParam().expected);
}

// The two time-outs in the second row differ, 35.5 against 7, so reading the wrong field would be
// noticed. The first row ties the test to the shipped content: changing its value there means
// changing 20 here.
INSTANTIATE_TEST_SUITE_P(
    Assets, MediationTimeOutTest,
    ::testing::Values(TimeOutCase{nullptr, 20.0f},
                      TimeOutCase{R"({ "type": "AdsConfig", "fields": { "m_adsInterTimeoutAfterInter": 35.5,
                                                                          "m_adsInterTimeoutAfterRV": 7 } })",
                                  35.5f}),
    testsupport::RowName());

TEST_F(MediationTimeOutTest, WithoutTheConfigurationTheTimeOutStaysZeroWithAnErrorLine)
{
    // A root that does not exist makes the configuration lookup fail. Initialisation must carry
    // on, with the time-out left at 0 and an error written.
    engine::Content::SetRoot(std::string(CRAFTBALL_CONTENT_DIR) + "/no-such-folder");
    Mediation::Initialize();
    EXPECT_EQ(Mediation::TimeOut(), 0.0f);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Mediation: no ads configuration; the interstitial time-out stays 0"));
}

TEST(MediationTest, PauseWithoutAClientDoesNothing)
{
    engine::testing::World world;
    // Makes sure that no client is left from another test. The pause must then neither fail nor
    // create one.
    Mediation::ResetForTests();
    Mediation::OnApplicationPause(true);
    EXPECT_EQ(Mediation::Client(), nullptr);
}

TEST(StartupWaitersTest, BothCompleteWithTrueWhenExecutedWhileTheirServicesAreAbsent)
{
    engine::testing::World world;
    Quenda::Core::PrivacyPolicyWaiter consent;
    FirebaseWaiter remote;
    EXPECT_EQ(remote.m_timeout, 10.0f);
    auto factory = std::make_shared<Quenda::Core::Commands::custom::ActionCommand::Factory>();
    // The waiters have different types, so the list names their common base to run both through
    // the same steps.
    for (Quenda::Core::Waiting::Waiting* waiting :
         std::vector<Quenda::Core::Waiting::Waiting*>{&consent, &remote})
    {
        // The factory goes in before GetWaiter is asked for a command.
        waiting->InjectCommandFactory(factory);
        auto command = waiting->GetWaiter();
        std::vector<bool> results;
        // Must be attached before Execute: the command completes inside that call, as the check
        // right after it shows, with no stepping of the world.
        command->AddCompleted([&results](Quenda::Core::Commands::ICommand&, bool r)
                              { results.push_back(r); });
        command->Execute();
        EXPECT_EQ(results, std::vector<bool>{true});
    }
}

} // namespace
