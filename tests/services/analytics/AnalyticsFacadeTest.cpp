/*
 * Tests the static Analytics facade with five recording clients: which clients an event reaches,
 * which parameters it carries, and how play time, install time and consent are reported. A call
 * picks its clients by mask, adds common values from the game state where they apply, and hands
 * the event to each client that may receive it. Tests set that state first, make the call, and
 * read the recording or the log. GameData, the data store and the facade are process-wide, so
 * fixtures put them back to a known start.
 */
#include "core/save/DataStoreAge.h"
#include "core/settings/Settings.h"
#include "core/state/GameData.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/store/DesktopServices.h"
#include "engine/testing/World.h"
#include "engine/time/WallClock.h"
#include "game/GameTypes.h"
#include "services/analytics/Analytics.h"
#include "services/consent/GdprController.h"

#include "core/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Flags = Analytics::ClientFlags;
using VideoType = Analytics::VideoType;
// Turns seconds into the ticks that the test clock is set with.
constexpr int64_t Second = engine::WallClock::TicksPerSecond;

// Recording clients 1..5 stand under Facebook, Appsflyer, Firebase, AppMetrica and Amplitude: mask 18
// reaches analytics2 and analytics3, mask 288 analytics4 and analytics5.
class AnalyticsFacadeTest : public ::testing::Test
{
  protected:
    // The data path moves to a temporary folder before the stores are reset, so the tests work on
    // their own files. A RestartedLevelID of -1 means that no earlier level is being replayed.
    AnalyticsFacadeTest()
    {
        engine::Application::SetPersistentDataPath(folder.Path());
        DataStoreAge::ResetForTests();
        GameData::ResetForTests();
        GameData::RestartedLevelID = -1;
        GameData::SubLevelIndex = 0;
    }
    ~AnalyticsFacadeTest() override
    {
        DataStoreAge::ResetForTests();
        GameData::ResetForTests();
        GameData::RestartedLevelID = -1;
        GameData::SubLevelIndex = 0;
    }

    // Picks the debug lines of events out of the info log, in the order written, and leaves out
    // other info messages.
    std::vector<std::string> EventLines()
    {
        std::vector<std::string> lines;
        for (const std::string& line : world.Log().Texts(engine::LogLevel::Info))
            if (line.rfind("[event_", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    // Lists what one client received, without its name. For analytics4, "analytics4.LogEvent(x)"
    // becomes "LogEvent(x)"; the dot belongs to the prefix and is cut off with it.
    std::vector<std::string> Of(const std::string& client) const
    {
        std::vector<std::string> entries;
        for (const std::string& entry : recording.Entries())
            if (entry.rfind(client + ".", 0) == 0)
                entries.push_back(entry.substr(client.size() + 1));
        return entries;
    }

    engine::testing::World world;
    // Must stand before statics, whose clients write into it.
    coretest::Recording recording;
    coretest::CoreStatics statics{recording, 5};
    coretest::TempFolder folder;
};

// All clients have sending switched off and analytics5 is also not ready. An ordinary event
// therefore reaches nobody, while the forced one reaches analytics4 and leaves a log line about
// analytics5.
TEST_F(AnalyticsFacadeTest, OrdinaryEventsNeedTheSwitchForcedOnesOnlyReadiness)
{
    for (auto* client : statics.clients)
        client->SetIsSendAnalytics(false);
    statics.clients[4]->ready = false;

    Analytics::LogEvent(Analytics::DefaultAdFlags, "game_press_home");
    EXPECT_TRUE(recording.Entries().empty());
    // An event that no client may receive does not even get a debug line.
    EXPECT_TRUE(EventLines().empty());

    Analytics::LogEventForce(Analytics::DefaultAdFlags, "gdpr_accepted", std::nullopt, {{"aaid", ""}});
    EXPECT_EQ(recording.Entries(), std::vector<std::string>{"analytics4.LogEvent(gdpr_accepted, aaid=)"});
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info,
                                     "Analytics.LogEvent(gdpr_accepted). analytics5 is not ready"));
    EXPECT_FALSE(world.Log().Contains("analytics1 is not ready"))
        << "clients outside the mask are not mentioned";
}

// The log and the clients get different texts for the same event: identifiers are masked with ***
// in the log and kept in what is sent.
TEST_F(AnalyticsFacadeTest, TheDebugLineQuotesThePairsAndHidesDeviceIds)
{
    Analytics::LogEvent(Flags::AppMetrica, "empty");
    Analytics::LogEventForce(Flags::AppMetrica, "gdpr_accepted", std::nullopt,
                             {{"date_time", "2024-02-29 23:59:58 +00:00"}, {"aaid", "38400000-8cf0-11bd"}});
    // One call produces two debug lines, one for each service in its mask.
    Analytics::OnFirstInstall("1700000000000-123");
    EXPECT_EQ(EventLines(),
              (std::vector<std::string>{
                  "[event_appmetrica] empty ()",
                  "[event_appmetrica] gdpr_accepted (\"date_time\": \"2024-02-29 23:59:58 +00:00\", "
                  "\"aaid\": \"***\")",
                  "[event_appmetrica] bi_install (\"appsflyer_device_id\": \"***\")",
                  "[event_amplitude] bi_install (\"appsflyer_device_id\": \"***\")",
              }));
    EXPECT_FALSE(world.Log().Contains("38400000"));
    // The services still get the identifiers.
    EXPECT_EQ(Of("analytics4").at(1),
              "LogEvent(gdpr_accepted, date_time=2024-02-29 23:59:58 +00:00, aaid=38400000-8cf0-11bd)");
    // This is the first entry for analytics5, because the two events before it were addressed to
    // AppMetrica alone.
    EXPECT_EQ(Of("analytics5").at(0), "LogEvent(bi_install, appsflyer_device_id=1700000000000-123)");
}

// One row of the event table: a call to the facade and the exact calls two of the clients should
// record. An empty list means that the client must receive nothing.
struct EventCase
{
    // Also used as the suffix of the test name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // Runs inside the test body, after the game state has been set, so the parameters reflect that
    // state and not the moment the table was built.
    std::function<void()> send;
    std::vector<std::string> toAmplitude;   // what analytics5 (mask 288) receives
    std::vector<std::string> toAcquisition; // what analytics2 (mask 18) receives
    // Printed by name, so the discovered test names stay the same from build to build.
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class AnalyticsEventTableTest : public AnalyticsFacadeTest, public ::testing::WithParamInterface<EventCase>
{
};

TEST_P(AnalyticsEventTableTest, ParametersInOrderWithTheCommonOnes)
{
    // Level index 6 (number 7), step pair 2 (number 3), launch 4, money 1234.9.
    GameData::LeveIndex()->SetValue(6);
    // Sub-level parameters count from one, so index 2 is reported as sublevel_number=3.
    GameData::SubLevelIndex = 2;
    GameData::Money()->SetValue(1234.9);
    Velmar::Settings::SetLaunchCount(4);
    GetParam().send();
    EXPECT_EQ(Of("analytics5"), GetParam().toAmplitude);
    EXPECT_EQ(Of("analytics2"), GetParam().toAcquisition);
    // The calls in the table do not address analytics1, so anything recorded there means that a
    // mask is too wide.
    EXPECT_TRUE(Of("analytics1").empty());
}

// The tail expected on most events, matching the state set in the test body: index 6 gives level
// 7, and 1234.9 gives 1234 coins. A change to that state has to be repeated here.
const std::string Common = "level_number=7, sublevel_number=3, session_id=4, coins=1234";
// The same tail without the sub-level, for events about a level as a whole.
const std::string NoStage = "level_number=7, session_id=4, coins=1234";

// Each row becomes a test of its own with a fresh fixture, so no row sees the calls of another.
// Lists are compared in full, which checks the order of parameters and of events too.
// LevelStart(40) still reports level 7, since the number comes from the stored state and not from
// the argument.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsEventTableTest,
    ::testing::Values(
        EventCase{"InterstitialStarted",
                  [] { Analytics::OnInterstitialStarted("inside_level", ""); },
                  {"LogEvent(ad_interstitial_start, placement=inside_level, " + Common + ")"},
                  {}},
        EventCase{"InterstitialFailed",
                  [] { Analytics::OnInterstitialFailed("outside_level", "No ads to show"); },
                  {"LogEvent(ad_interstitial_fail, placement=outside_level, fail_reason=No ads to show, " +
                   Common + ")"},
                  {}},
        EventCase{"InterstitialFinished",
                  [] { Analytics::OnInterstitialFinished("inside_level", ""); },
                  {"LogEvent(ad_interstitial_show, placement=inside_level, " + Common + ")"},
                  {}},
        EventCase{"VideoShown",
                  [] { Analytics::OnVideoShown(VideoType::chest_plus1cell); },
                  {"LogEvent(ad_rewarded_start, placement=chest_plus1cell, " + Common + ")"},
                  {}},
        EventCase{"VideoCompletedSendsNoCount",
                  [] { Analytics::OnVideoCompleted(VideoType::gift, 7); },
                  {"LogEvent(ad_rewarded_show, placement=gift, " + Common + ")"},
                  {}},
        EventCase{"VideoError",
                  [] { Analytics::OnVideoError(VideoType::bonus_level, "Video Not Available!"); },
                  {"LogEvent(ad_rewarded_fail, placement=bonus_level, fail_reason=Video Not Available!, " +
                   Common + ")"},
                  {}},
        EventCase{"SilentOnes",
                  []
                  {
                      // Clicks and attempts are accepted by the facade but reach none of the
                      // clients checked here.
                      Analytics::OnInterstitialClicked("x");
                      Analytics::OnVideoAttempt(VideoType::gift);
                      Analytics::OnVideoClicked(VideoType::gift);
                  },
                  {},
                  {}},
        EventCase{"LevelStartIgnoresItsArgument",
                  [] { Analytics::LevelStart(40); },
                  {"LogEvent(game_start_level, " + NoStage + ")"},
                  {}},
        EventCase{
            "LevelCompleteOnAMilestone",
            [] { Analytics::LevelComplete(6, 2, 3, 150); },
            {"LogEvent(game_complete_level, " + NoStage + ", attempts_count=2, stars=3, coins_earned=150)"},
            {"LogEvent(level_7_finished)"}},
        EventCase{"LevelFail",
                  [] { Analytics::LevelFail(6, 5); },
                  {"LogEvent(game_fail_level, " + NoStage + ", attempts_count=5)"},
                  {}},
        EventCase{
            "StagesCarryTheirOwnNumber",
            []
            {
                // The sub-level number comes from the second argument, 1 and then 6, and not from
                // SubLevelIndex, which would give 3.
                Analytics::StageStart(6, 1);
                Analytics::StageCompleted(6, 6);
            },
            {"LogEvent(game_start_sublevel, level_number=7, sublevel_number=1, session_id=4, coins=1234)",
             "LogEvent(game_complete_sublevel, level_number=7, sublevel_number=6, session_id=4, coins=1234)"},
            {}},
        EventCase{"SkinBought",
                  [] { Analytics::OnSkinBought("Stencil"); },
                  {"LogEvent(shop_buy_skin, type=Stencil, " + Common + ")"},
                  {}},
        EventCase{"Offers",
                  []
                  {
                      Analytics::OnOfferPopupShown("bonus");
                      Analytics::OnOfferPopupSkipped("bonus");
                      Analytics::OnOfferPopupAccepted("bonus");
                  },
                  {"LogEvent(offer_show_popup, popup_name=bonus, " + Common + ")",
                   "LogEvent(offer_skip_popup, popup_name=bonus, " + Common + ")",
                   "LogEvent(offer_accept_popup, popup_name=bonus, " + Common + ")"},
                  {}},
        EventCase{"HomeAndShelf",
                  []
                  {
                      // These two events go out without the common parameters; the shelf event
                      // carries only the item's level.
                      Analytics::OnPressGameHomeButton();
                      Analytics::OnShelfItemPress(12);
                  },
                  {"LogEvent(game_press_home)", "LogEvent(shelf_press_item, item_level=12)"},
                  {}},
        EventCase{"AdMilestones",
                  []
                  {
                      // Seven counts are tried, and 10, 30, 50 and 100 produce an event. The
                      // neighbours 9, 11 and 101 show that the count must match exactly and is not
                      // a threshold.
                      for (int count : {9, 10, 11, 30, 50, 100, 101})
                          Analytics::OnAdShown(count);
                  },
                  {},
                  {"LogEvent(ad_performed_inter_10)", "LogEvent(ad_performed_inter_30)",
                   "LogEvent(ad_performed_inter_50)", "LogEvent(ad_performed_inter_100)"}},
        EventCase{"CrossPromoGoesToAppMetricaOnly",
                  [] {
                      // AppMetrica is analytics4, which the table does not compare. The empty
                      // lists state that the other clients stay quiet.
                      Analytics::CrossPromoEvents("cross_promo_click", {{"app", "x"}});
                  },
                  {},
                  {}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// Plays levels 1 to 61, the last one to show that nothing is sent right after 60.
TEST_F(AnalyticsFacadeTest, LevelMilestonesOnlyOnTheirNumbers)
{
    std::vector<int> sent;
    for (int index = 0; index < 61; ++index)
    {
        // The stored index is moved along with the argument, because the reported level number is
        // taken from the game state.
        GameData::LeveIndex()->SetValue(index);
        // Clearing on each round makes the size check below count the events of this level only.
        recording.Clear();
        Analytics::LevelComplete(index, 1, 1, 1);
        if (Of("analytics2").size() == 1)
            sent.push_back(index + 1);
    }
    EXPECT_EQ(sent, (std::vector<int>{1, 3, 7, 14, 30, 60}));
}

// The saved progress stands at index 20, which would be reported as 21. A replay of index 4 takes
// precedence and gives level_number=5, while session and coins keep their reset value of 0.
TEST_F(AnalyticsFacadeTest, AReplayedTrophyLevelNamesItsOwnNumber)
{
    GameData::LeveIndex()->SetValue(20);
    GameData::RestartedLevelID = 4;
    Analytics::LevelStart(4);
    EXPECT_EQ(Of("analytics4"),
              std::vector<std::string>{"LogEvent(game_start_level, level_number=5, session_id=0, coins=0)"});
}

TEST(AnalyticsCoinsTest, AnyDoubleBecomesAWholeNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut towards zero, so -1234.9 gives -1234, and NaN gives 0. Values beyond the
    // int64_t range end at its limits, because casting them directly is undefined in C++. The last
    // row is the border case: 9223372036854775807.0 is stored as 2^63, one more than the largest
    // int64_t, so a comparison that lets equality through would still cast an unrepresentable
    // value.
    for (const auto& [money, coins] : std::vector<std::pair<double, int64_t>>{
             {1234.9, 1234},
             {-0.5, 0},
             {-1234.9, -1234},
             {std::nan(""), 0},
             {1e300, std::numeric_limits<int64_t>::max()},
             {inf, std::numeric_limits<int64_t>::max()},
             {-inf, std::numeric_limits<int64_t>::min()},
             {9223372036854775807.0, std::numeric_limits<int64_t>::max()}})
        EXPECT_EQ(Analytics::CoinsFromDouble(money), coins) << money;
}

// An exception from one client must neither reach the caller nor stop the loop over the others.
TEST_F(AnalyticsFacadeTest, AFailingClientIsLoggedAndTheOthersStillGetTheEvent)
{
    class Throwing : public coretest::RecordingAnalytics
    {
      public:
        using RecordingAnalytics::RecordingAnalytics;
        void LogEvent(const std::string&, std::optional<float>, EventData&) override
        {
            throw std::runtime_error("sdk crashed");
        }
    };
    coretest::Recording local;
    std::vector<Analytics::Registration> clients;
    // The throwing client is registered first, so the event can reach the second one only if the
    // facade carries on after the exception.
    clients.push_back({Flags::AppMetrica, std::make_unique<Throwing>(local, "broken")});
    clients.push_back({Flags::Amplitude, std::make_unique<coretest::RecordingAnalytics>(local, "fine")});
    Analytics::ResetForTests(std::move(clients));
    Analytics::OnPressGameHomeButton();
    EXPECT_EQ(local.Entries(), std::vector<std::string>{"fine.LogEvent(game_press_home)"});
    // The log line names the client, the event and the exception's text.
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Analytics: broken failed on game_press_home: sdk crashed"));
}

// Play time is the sum of the spans from a resume to the next pause. Here 30 seconds are counted,
// the following 30 in the background are not, and 12.5 more make 42.5.
TEST_F(AnalyticsFacadeTest, PlayTimeCountsEachResumeOnce)
{
    engine::WallClock::SetUtcTicksForTests(1'700'000'000LL * Second);
    // A pause without a resume before it has no start to measure from and must leave the total at
    // zero.
    Analytics::OnApplicationPause();
    EXPECT_FLOAT_EQ(Analytics::TimePlayedSeconds(), 0.f) << "no resume yet";

    Analytics::OnApplicationResume();
    engine::WallClock::AdvanceForTests(30);
    Analytics::OnApplicationPause();
    EXPECT_FLOAT_EQ(Analytics::TimePlayedSeconds(), 30.f);
    engine::WallClock::AdvanceForTests(30);
    // The first pause closed the span, so this one finds nothing open even though the clock has
    // moved on.
    Analytics::OnApplicationPause();
    EXPECT_FLOAT_EQ(Analytics::TimePlayedSeconds(), 30.f) << "a second pause adds nothing";

    Analytics::OnApplicationResume();
    engine::WallClock::AdvanceForTests(12.5);
    Analytics::OnApplicationPause();
    EXPECT_FLOAT_EQ(Analytics::TimePlayedSeconds(), 42.5f);
    // The total is written to the preferences on pause, as well as being held for
    // TimePlayedSeconds.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("AnalyticsTimePlayed"), 42.5f);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Info,
                             "[Analytics] Application active for 12.5 seconds. Accumulative time play 42.5"));
}

TEST_F(AnalyticsFacadeTest, HoursSinceInstallFollowTheClock)
{
    engine::WallClock::SetUtcTicksForTests(1'700'000'000LL * Second);
    // Stores the current time as the install time, so it has to run before the clock moves. The
    // 5400 seconds that follow are 5400 / 3600 = 1.5 hours.
    Analytics::SaveInstallTimeIfNeeded();
    engine::WallClock::AdvanceForTests(5400);
    EXPECT_FLOAT_EQ(Analytics::HoursSinceInstall(), 1.5f);
}

// A lookup returns the registered client or null when there is none. Several clients share the
// recording type, and the search by type gives the first of them.
TEST_F(AnalyticsFacadeTest, LookupByBitAndByType)
{
    EXPECT_EQ(Analytics::GetClient(Flags::Firebase), statics.clients[2]);
    EXPECT_EQ(Analytics::GetClient(Flags::Tenjin), nullptr);
    EXPECT_EQ(Analytics::GetClient<coretest::RecordingAnalytics>(), statics.clients[0]);
    EXPECT_EQ(Analytics::GetClient<DesktopNativeBridge>(), nullptr);
    // Checks the mask helpers against the named combinations: joining the two acquisition services
    // gives UAFlags, and taking Tenjin out of All gives AllButTenjin.
    EXPECT_EQ(Analytics::Or(Flags::Firebase, Flags::Appsflyer), Analytics::UAFlags);
    EXPECT_EQ(Analytics::Not(Flags::All, Flags::Tenjin), Flags::AllButTenjin);
}

// The name uses the level number, which is the index plus one, padded to at least two digits:
// index 0 gives 01 and index 99 gives 100.
TEST_F(AnalyticsFacadeTest, ProgressNamesOfALevelIndex)
{
    EXPECT_EQ(Analytics::LevelProgress(0).Progress01(), "Level 01");
    EXPECT_EQ(Analytics::LevelProgress(99).Progress01(), "Level 100");
    EXPECT_EQ(Analytics::LevelProgress(0).Progress02(), "");
}

// Starting L2 while L1 is open is logged, but the event is still sent and L2 becomes the tracked
// level. The failure of L3 is then compared with L2, logged and sent as well. A pass with an empty
// name sends nothing.
TEST_F(AnalyticsFacadeTest, LevelTrackingSendsAndReportsMismatches)
{
    Analytics::OnLevelStarted(std::optional<std::string>("L1"));
    Analytics::OnLevelStarted(std::optional<std::string>("L2"));
    Analytics::OnLevelFailed(std::optional<std::string>("L3"));
    Analytics::OnLevelPassed(std::optional<std::string>(""));
    EXPECT_EQ(Of("analytics1"), (std::vector<std::string>{"LogEvent(game_start_level, level=L1)",
                                                          "LogEvent(game_start_level, level=L2)",
                                                          "LogEvent(game_fail_level, level=L3)"}));
    EXPECT_TRUE(world.Log().Contains("Currently tracking L1, while L2 starts"));
    EXPECT_TRUE(world.Log().Contains("Currently Tracking L2, while passed L3"));
}

// The consent events with the stored consent type, the local time and the advertising id.
class ConsentEventTest : public AnalyticsFacadeTest
{
  protected:
    // Types are registered before content is loaded from the real content folder. The clock stands
    // at 23:59:58 UTC on 29 February 2024, and the offset of -18000 seconds is five hours back, so
    // local time reads 18:59:58 -05:00.
    ConsentEventTest()
    {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::WallClock::SetLocalOffsetForTests(-18000);
        engine::WallClock::SetUtcTicksForTests(1709251198LL * Second);
    }
};

TEST_F(ConsentEventTest, TheAcceptedEventWaitsForTheAdvertisingId)
{
    // Sets the identifier on the loaded services object, from which it later arrives in the aaid
    // parameter.
    engine::Resources::Load<engine::DesktopServices>("DesktopServices")->m_advertisingId = "aaid-77";
    for (auto* client : statics.clients)
        client->SetIsSendAnalytics(false); // forced: the analytics choice does not matter
    // The stored dialog type chooses the event name: 1 gives the GDPR event, while 2 and 0 both
    // give the CCPA one.
    for (const auto& [type, name] : std::vector<std::pair<int, std::string>>{
             {1, "gdpr_accepted"}, {2, "ccpa_accepted"}, {0, "ccpa_accepted"}})
    {
        engine::Preferences::SetInt("DialogType", type);
        recording.Clear();
        Analytics::GdprAndCcpaAcceptedEvent();
        // Nothing is sent during the call itself. The advertising id arrives with the next frame,
        // and only then does the event go out with the id in it.
        EXPECT_TRUE(recording.Entries().empty());
        world.Step();
        EXPECT_EQ(Of("analytics4"),
                  std::vector<std::string>{"LogEvent(" + name +
                                           ", date_time=2024-02-29 18:59:58 -05:00, aaid=aaid-77)"});
    }
}

// The settings event goes out although sending is switched off for every client. Unlike the
// accepted event it needs no advertising id, so it is recorded without stepping a frame.
TEST_F(ConsentEventTest, TheSettingsEventIsForcedToo)
{
    for (auto* client : statics.clients)
        client->SetIsSendAnalytics(false);
    engine::Preferences::SetInt("DialogType", 1);
    // The arguments are the advertising choice and then the analytics choice, reported as off and
    // on.
    Analytics::GdprAndCcpaSettingsSavedEvent(false, true);
    EXPECT_EQ(Of("analytics5"),
              std::vector<std::string>{
                  "LogEvent(gdpr_settings_saved, source=settings, advertising=off, analytics=on)"});
}

} // namespace
