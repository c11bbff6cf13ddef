/*
 * Checks which events an app start and direct log calls send to the analytics clients, and what
 * gets stored as a result. The fixture puts recording clients behind the static Analytics, so that
 * what they receive lands in one shared list, in order, while debug lines are read from the test
 * world. The flags live in static stores backed by a file in a temporary folder, and resetting
 * those stores imitates a restart. Launch count, install flag and last played day must be set
 * before Analytics::OnAppStart, since its choice of events depends on them.
 */
#include "core/save/DataStoreAge.h"
#include "core/settings/Settings.h"
#include "core/state/GameData.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/sdk/AppsFlyerSdk.h"
#include "engine/testing/World.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AppsflyerAnalytics.h"
#include "services/consent/GdprController.h"

#include "core/CoreTestSupport.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Recording clients 1..5 stand under Facebook, Appsflyer, Firebase, AppMetrica and Amplitude, so mask
// 18 reaches analytics2 and analytics3, mask 288 analytics4 and analytics5.
class AnalyticsEventsTest : public ::testing::Test
{
  protected:
    // The body runs once all members exist, so the folder path is valid here. The stores are reset
    // last, which makes their next use start from this folder and not from values an earlier test
    // left in memory.
    AnalyticsEventsTest()
    {
        engine::Application::SetPersistentDataPath(folder.Path());
        // The attribution SDK's stand-in answers with the id it keeps in the preferences.
        engine::Preferences::SetString(engine::DesktopAppsFlyerSdk::DeviceIdKey, "1700000000000-42");
        NewProcess();
    }
    // A destructor body runs before the members are destroyed, so the static stores are dropped
    // while the folder and the world still exist.
    ~AnalyticsEventsTest() override { NewProcess(); }

    // Imitates a restart: both stores lose their in-memory state, so a value read afterwards has
    // to come from the saved file or be the default.
    static void NewProcess()
    {
        DataStoreAge::ResetForTests();
        GameData::ResetForTests();
    }
    // Looks only at whether the file exists. The folder starts without one, so true means that
    // something was saved during this test.
    bool Saved() const { return engine::FileSystem::Exists(DataStoreAge::DataPath()); }

    engine::testing::World world;
    coretest::Recording recording;
    // Takes recording by reference, so it must stay declared after it; members are built in order
    // of declaration and destroyed in reverse.
    coretest::CoreStatics statics{recording, 5};
    coretest::TempFolder folder;
};

// The day is given relative to the current one because the real index is known only when the test
// runs.
enum class LastDay
{
    Never, // the stored default, 0
    Yesterday,
    Today,
};

struct AppStartCase
{
    int launchCount;
    bool firstInstall;
    LastDay lastDay;
    // Compared as a whole list, so order and number of calls matter as well as the texts.
    std::vector<std::string> events;
    // Expected presence of the data file. It is true in the rows where the install or the day
    // event is sent, because those change a stored flag.
    bool saved;
};

class AppStartTest : public AnalyticsEventsTest, public ::testing::WithParamInterface<AppStartCase>
{
};

TEST_P(AppStartTest, MilestonesReachTheirMaskAndTheFlagsAreSavedAtOnce)
{
    // Arranges the flags in memory, runs one start, then checks the calls, the new flag values
    // and, where a save is due, the values after a restart.
    const AppStartCase& c = GetParam();
    const int64_t today = GameData::CurrentDayIndex();
    Velmar::Settings::SetLaunchCount(c.launchCount);
    GameData::IsFirstInstall()->SetValue(c.firstInstall);
    // Never leaves the stored 0 untouched; Yesterday becomes today - 1. Setting values writes no
    // file by itself: the row with launch 4 does it too and still expects none.
    if (c.lastDay != LastDay::Never)
        GameData::LastPlayedDayIndex()->SetValue(c.lastDay == LastDay::Today ? today : today - 1);

    Analytics::OnAppStart();

    EXPECT_EQ(recording.Entries(), c.events);
    EXPECT_FALSE(GameData::IsFirstInstall()->Value());
    EXPECT_EQ(GameData::LastPlayedDayIndex()->Value(), today);
    ASSERT_EQ(Saved(), c.saved);
    // Without a file a restart would bring back the defaults, so the check below makes sense only
    // for rows that save.
    if (!c.saved)
        return;
    // From here on the values can only come from disk, which shows that the start itself wrote
    // them without a later save.
    NewProcess();
    EXPECT_FALSE(GameData::IsFirstInstall()->Value());
    EXPECT_EQ(GameData::LastPlayedDayIndex()->Value(), today);
}

// The client prefix is added in the rows, because the same text is expected from two clients. The
// id is the one the fixture put in the preferences.
const std::string Install = "LogEvent(bi_install, appsflyer_device_id=1700000000000-42)";
const std::string Day1 = "LogEvent(day_1_session)";

// Launches 1, 3, 5 and 10 send a session milestone, 4 and 11 do not. The install event follows the
// flag and not the launch number, as launch 5 shows. The day event needs a stored day other than
// today. When several apply, the order is session, install, day. Launch 10 sends its milestone yet
// saves nothing, as no stored flag changes.
INSTANTIATE_TEST_SUITE_P(
    Launches, AppStartTest,
    ::testing::Values(
        AppStartCase{1,
                     true,
                     LastDay::Never,
                     {"analytics2.LogEvent(sessions_start_1)", "analytics3.LogEvent(sessions_start_1)",
                      "analytics4." + Install, "analytics5." + Install, "analytics2." + Day1,
                      "analytics3." + Day1},
                     true},
        AppStartCase{3,
                     false,
                     LastDay::Yesterday,
                     {"analytics2.LogEvent(sessions_start_3)", "analytics3.LogEvent(sessions_start_3)",
                      "analytics2." + Day1, "analytics3." + Day1},
                     true},
        AppStartCase{4, false, LastDay::Today, {}, false},
        AppStartCase{5,
                     true,
                     LastDay::Today,
                     {"analytics2.LogEvent(sessions_start_5)", "analytics3.LogEvent(sessions_start_5)",
                      "analytics4." + Install, "analytics5." + Install},
                     true},
        AppStartCase{10,
                     false,
                     LastDay::Today,
                     {"analytics2.LogEvent(sessions_start_10)", "analytics3.LogEvent(sessions_start_10)"},
                     false},
        AppStartCase{11, false, LastDay::Yesterday, {"analytics2." + Day1, "analytics3." + Day1}, true}),
    testsupport::RowName());

TEST_F(AnalyticsEventsTest, EachHandedEventWritesOneDebugLinePerClient)
{
    // Neither the install flag nor the last day is set, so this start relies on the stored
    // defaults, which give both the install and the day event.
    Velmar::Settings::SetLaunchCount(1);
    Analytics::OnAppStart();
    const std::vector<std::string> lines = world.Log().Texts(engine::LogLevel::Info);
    // Keeps only lines that begin with the event prefix; rfind with position 0 can match nowhere
    // but at the start. Other information lines may then come and go without breaking the test.
    const std::vector<std::string> events = [&lines]
    {
        std::vector<std::string> only;
        for (const std::string& line : lines)
            if (line.rfind("[event_", 0) == 0)
                only.push_back(line);
        return only;
    }();
    // Three events with two receivers each make six lines. The attribution id is masked in the
    // log, although the clients receive the real value.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "[event_appsflyer] sessions_start_1 ()",
                          "[event_firebase] sessions_start_1 ()",
                          "[event_appmetrica] bi_install (\"appsflyer_device_id\": \"***\")",
                          "[event_amplitude] bi_install (\"appsflyer_device_id\": \"***\")",
                          "[event_appsflyer] day_1_session ()",
                          "[event_firebase] day_1_session ()",
                      }));
}

TEST_F(AnalyticsEventsTest, ASecondStartOnTheSameDaySendsNoDaySession)
{
    // Launch 2 has no milestone, and the first start uses up the install flag and stores today as
    // the last day. The second start therefore has nothing left to send.
    Velmar::Settings::SetLaunchCount(2);
    Analytics::OnAppStart();
    recording.Clear();
    Analytics::OnAppStart();
    EXPECT_TRUE(recording.Entries().empty());
}

TEST_F(AnalyticsEventsTest, AClientNotReadyOrWithoutConsentGetsNothingAndNoLine)
{
    // Indices count from 0, so these are analytics2 and analytics3, the two receivers of the day
    // event. One is blocked by readiness, the other by consent, so either condition alone must be
    // enough to stop a client.
    statics.clients[1]->ready = false;
    statics.clients[2]->SetIsSendAnalytics(false);
    Analytics::LogDay1Session();
    Analytics::LogEvent(Analytics::ClientFlags::AllButTenjin, "Video Expired");
    EXPECT_EQ(recording.Entries(), (std::vector<std::string>{"analytics1.LogEvent(Video Expired)",
                                                             "analytics4.LogEvent(Video Expired)",
                                                             "analytics5.LogEvent(Video Expired)"}));
    EXPECT_FALSE(world.Log().Contains("[event_appsflyer]"));
    EXPECT_FALSE(world.Log().Contains("[event_firebase]"));
}

TEST_F(AnalyticsEventsTest, TheLiveClientsTakeTheirBitsAndTheInstallReportCarriesTheAttributionId)
{
    // Removes the recording clients, so that the lookups below return the real ones, whose names
    // are compared.
    Analytics::ResetForTests();
    const std::vector<std::string> names = {"FacebookAnalytics", "AppsflyerAnalytics", "FirebaseAnalytics",
                                            "AppMetricaAnalytics", "AmplitudeAnalytics"};
    for (size_t i = 0; i < names.size(); ++i)
    {
        // The names above must stay in the same order as LiveClientFlags, because both are read
        // with the same index.
        AbstractAnalytics* client = Analytics::GetClient(coretest::LiveClientFlags()[i]);
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->Name(), names[i]);
        // Nothing is taken before consent.
        EXPECT_FALSE(client->Ready());
        EXPECT_FALSE(client->IsSendAnalytics());
    }
    EXPECT_EQ(Analytics::GetClient(Analytics::ClientFlags::Tenjin), nullptr);
    EXPECT_EQ(Velmar::AppsflyerAnalytics::DeviceId(), "1700000000000-42");
}

} // namespace
