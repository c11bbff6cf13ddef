/*
 * Checks when reminders fire, which conditions hold them back and how sessions are counted, all
 * against a frozen clock. The smaller tests call the fire time, quiet window, preference and
 * statistics code directly. The manager tests build a manager with two reminders, then drive it by
 * pausing and resuming the engine: a pause schedules what the conditions allow, a resume cancels
 * it and may open a new session. Clock, preferences and statistics are shared static state, so the
 * fixture resets them and a test must set the time before the pause or resume it concerns.
 */
#include "core/locator/SceneServicesTestSupport.h"
#include "core/native/NativeBridge.h"
#include "engine/content/Resources.h"
#include "engine/frame/Engine.h"
#include "engine/notifications/LocalNotifications.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/time/WallClock.h"
#include "game/GameTypes.h"
#include "services/notifications/CustomPreferences.h"
#include "services/notifications/NotificationAndroid.h"
#include "services/notifications/NotificationCondition.h"
#include "services/notifications/NotificationConfig.h"
#include "services/notifications/NotificationData.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/NotificationStatistics.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using engine::LocalDateTime;
using namespace NotificationSystem::Scripts;

// The parts must form a real date, because the result of FromParts is dereferenced without a
// check.
LocalDateTime At(int y, int mo, int d, int h, int mi, int s = 0)
{
    return *LocalDateTime::FromParts(y, mo, d, h, mi, s);
}

/// The wall clock frozen at a local time (zone offset 0), the preferences and statistics fresh.
class NotificationsTest : public scenetest::SceneServicesTest
{
  protected:
    NotificationsTest()
    {
        game::RegisterGameTypes();
        NotificationStatistics::ResetForTests();
        // With a zero offset local and UTC ticks are equal, which lets the tests write expected
        // times as plain local dates.
        engine::WallClock::SetLocalOffsetForTests(0);
        SetNow(At(2024, 3, 7, 12, 0)); // a Thursday
    }
    // The statistics are static, so they are cleared on the way out as well and do not reach the
    // next test.
    ~NotificationsTest() override { NotificationStatistics::ResetForTests(); }

    // Passes local ticks as UTC ticks, which is right only while the zone offset is zero.
    static void SetNow(LocalDateTime t) { engine::WallClock::SetUtcTicksForTests(t.Ticks()); }
    static void Advance(double seconds) { engine::WallClock::AdvanceForTests(seconds); }
    static engine::DesktopLocalNotifications& Service() { return *engine::LocalNotifications::Desktop(); }

    // Makes a named asset that the fixture owns. The returned pointer stays valid until the
    // fixture is destroyed, so tests and references may hold it but must not delete it.
    template <typename T> T* Asset(const std::string& name)
    {
        auto asset = std::make_unique<T>();
        asset->SetName(name);
        T* raw = asset.get();
        owned.push_back(std::move(asset));
        return raw;
    }

    std::vector<std::unique_ptr<engine::Object>> owned;
};

// One case: the wanted weekday and the offset, with the moment they should give from the frozen
// start time.
struct FireRow
{
    WeekDayType day;
    int hours;
    int minutes;
    LocalDateTime expected;
};

class FireTimeTest : public NotificationsTest, public testing::WithParamInterface<FireRow>
{
};

// The offset is added to the current time first, and the search for the weekday starts from that
// moment and keeps its time of day. Neither part is limited to clock values: 90 minutes after
// 12:00 give 13:30. For Wednesday with 12 hours, Thursday noon becomes Friday 0:00, and five days
// on is 13 March 0:00.
TEST_P(FireTimeTest, HoursAndMinutesAreAnOffsetAndTheWeekdayMovesForward)
{
    const FireRow& row = GetParam();
    const FireTimeData data{row.day, row.hours, row.minutes};
    EXPECT_EQ(data.GetFireTime(), row.expected);
}

// Now is Thursday 2024-03-07 12:00.
INSTANTIATE_TEST_SUITE_P(
    Table, FireTimeTest,
    testing::Values(FireRow{WeekDayType::AnyDay, 24, 0, At(2024, 3, 8, 12, 0)},
                    FireRow{WeekDayType::AnyDay, 0, 90, At(2024, 3, 7, 13, 30)},
                    FireRow{WeekDayType::Monday, 24 * 6, 0, At(2024, 3, 18, 12, 0)}, // Wednesday + 5 days
                    FireRow{WeekDayType::Monday, 24 * 4, 0, At(2024, 3, 11, 12, 0)}, // already a Monday
                    FireRow{WeekDayType::Thursday, 1, 0, At(2024, 3, 7, 13, 0)},     // today
                    FireRow{WeekDayType::Sunday, 0, 0, At(2024, 3, 10, 12, 0)},      // Sunday is 0
                    FireRow{WeekDayType::Wednesday, 12, 0, At(2024, 3, 13, 0, 0)}),  // Friday 0:00 + 5
    testsupport::RowName());

// The window's two ends, the time asked about, and whether that time should count as quiet.
struct WindowRow
{
    int fromH, fromM, toH, toM;
    int h, m;
    bool quiet;
};

class QuietWindowTest : public NotificationsTest, public testing::WithParamInterface<WindowRow>
{
};

// A window whose start is later than its end runs over midnight: for 22:00 to 8:00, both 23:30 and
// 7:59 are quiet and 12:00 is not. The exact times 22:00 and 8:00 still allow a reminder.
TEST_P(QuietWindowTest, BothEndsAreOutsideTheWindow)
{
    const WindowRow& r = GetParam();
    NightModeCondition condition;
    condition.m_notSendingFrom = {r.fromH, r.fromM};
    condition.m_notSendingTo = {r.toH, r.toM};
    EXPECT_EQ(condition.IsNightModeHandled(At(2024, 5, 1, r.h, r.m)), r.quiet);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuietWindowTest,
    testing::Values(WindowRow{22, 0, 8, 0, 23, 30, true}, WindowRow{22, 0, 8, 0, 7, 59, true},
                    WindowRow{22, 0, 8, 0, 8, 0, false}, WindowRow{22, 0, 8, 0, 22, 0, false},
                    WindowRow{22, 0, 8, 0, 12, 0, false}, WindowRow{13, 0, 14, 0, 13, 30, true},
                    WindowRow{13, 0, 14, 0, 13, 0, false}, WindowRow{13, 0, 14, 0, 14, 0, false},
                    WindowRow{13, 0, 14, 0, 23, 0, false}),
    testsupport::RowName());

TEST_F(NotificationsTest, DateTextsRoundTripAndBadTextsFallBackToTheDefault)
{
    EXPECT_EQ(CustomPreferences::DateText(At(2024, 3, 7, 9, 5, 0)), "2024.3.7.9.5.0");
    // The extra ticks are a fraction of a second, which the six-part text cannot hold.
    const LocalDateTime withTicks = At(2024, 12, 31, 23, 59, 58).AddTicks(1234567);
    CustomPreferences::SetDateTime("d", withTicks);
    EXPECT_EQ(CustomPreferences::GetDateTime("d", {}), At(2024, 12, 31, 23, 59, 58))
        << "whole seconds survive";
    EXPECT_EQ(CustomPreferences::GetDateTime("absent", withTicks), At(2024, 12, 31, 23, 59, 58))
        << "the default passes through the text form";
    // The texts cover too few parts, too many parts, a day that does not exist and parts that are
    // not numbers. One bad part rejects the whole text, so no half-read date comes back.
    for (const char* bad : {"2024.3.7", "2024.3.7.9.5.0.1", "2024.2.30.0.0.0", "a.b.c.d.e.f", ""})
    {
        engine::Preferences::SetString("bad", bad);
        EXPECT_EQ(CustomPreferences::GetDateTime("bad", At(2020, 1, 1, 0, 0)), At(2020, 1, 1, 0, 0)) << bad;
    }
    CustomPreferences::SetBool("b", true);
    EXPECT_EQ(engine::Preferences::GetInt("b"), 1);
    // Bools are stored as integers, and a value other than 1 still reads as true.
    engine::Preferences::SetInt("b", 7);
    EXPECT_TRUE(CustomPreferences::GetBool("b", false));
}

// The stored last-played date is compared by month and day only. That is why 7 March 2025
// continues the count of 7 March 2024 and reaches 3, while 8 March starts again at 1. The total
// session count is never reset here and ends at 4.
TEST_F(NotificationsTest, DailyCountersResetOnANewMonthAndDayButNotANewYear)
{
    NotificationManager::HandleStatistics();
    NotificationManager::HandleStatistics();
    EXPECT_EQ(NotificationStatistics::SessionsCount(), 2);
    EXPECT_EQ(NotificationStatistics::DailySessionsCount(), 2);
    EXPECT_EQ(engine::Preferences::GetString(NotificationManager::LAST_PLAYED_DATE_KEY), "2024.3.7.12.0.0");

    SetNow(At(2025, 3, 7, 9, 0)); // the same day a year later
    NotificationManager::HandleStatistics();
    EXPECT_EQ(NotificationStatistics::DailySessionsCount(), 3);

    SetNow(At(2025, 3, 8, 0, 0));
    NotificationManager::HandleStatistics();
    EXPECT_EQ(NotificationStatistics::DailySessionsCount(), 1);
    EXPECT_EQ(NotificationStatistics::SessionsCount(), 4);
    EXPECT_EQ(NotificationStatistics::PlayedGamesInSession(), 0);
}

// In the first session of a day the condition allows without looking at the stored time. From the
// second session on, the stored fire time is compared with the start of the session, 12:00 here:
// exactly 12:00 still passes and 11:59 does not.
TEST_F(NotificationsTest, FirstDailySessionAllowsWhileTheStoredFireTimeIsNotBeforeTheSession)
{
    DefaultNotificationData* data = Asset<DefaultNotificationData>("Return");
    // One hour ahead, so the time computed for a reminder that was never scheduled, 13:00, lies
    // after the session start.
    data->m_fireTimeData = {WeekDayType::AnyDay, 1, 0};
    FirstDailySessionCondition condition;

    NotificationManager::HandleStatistics(); // first session of the day
    EXPECT_TRUE(condition.IsCanSendNotification(*data));
    NotificationManager::HandleStatistics(); // a second session at 12:00
    EXPECT_TRUE(condition.IsCanSendNotification(*data)) << "never scheduled: the fire time computed now";

    for (const auto& [stored, allowed] :
         {std::pair{At(2024, 3, 7, 12, 0), true}, std::pair{At(2024, 3, 7, 11, 59), false},
          std::pair{At(2024, 3, 8, 9, 0), true}})
    {
        data->SetReceivedDate(stored);
        EXPECT_EQ(condition.IsCanSendNotification(*data), allowed) << CustomPreferences::DateText(stored);
    }
}

/// The manager of the launcher scene, made and started as the game does.
class NotificationManagerTest : public NotificationsTest
{
  protected:
    // Builds two reminders: the first has both conditions, the second has none and so is never
    // held back. The config and the list are assigned before the world steps, because that step
    // starts the manager and its start already uses them.
    NotificationManagerTest()
    {
        world.MakeScene("Launcher");
        config = Asset<NotificationConfig>("Config");
        tomorrow = Asset<DefaultNotificationData>("Tomorrow");
        tomorrow->m_title = "Come back";
        tomorrow->m_subTitle = "Your ball waits";
        tomorrow->m_fireTimeData = {WeekDayType::AnyDay, 24, 0};
        night = Asset<NightModeCondition>("Night");
        daily = Asset<FirstDailySessionCondition>("Daily");
        tomorrow->m_conditions = {engine::Ref<NotificationCondition>(night),
                                  engine::Ref<NotificationCondition>(daily)};
        later = Asset<DefaultNotificationData>("Later");
        later->m_title = "Trophies";
        later->m_fireTimeData = {WeekDayType::AnyDay, 72, 0};
        manager = engine::SceneObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        manager->m_config = engine::Ref<NotificationConfig>(config);
        manager->m_notifications = {engine::Ref<NotificationData>(tomorrow),
                                    engine::Ref<NotificationData>(later)};
        world.Step();
    }
    // The pause flag belongs to the engine, not to the test, so it is cleared for whichever test
    // runs next.
    ~NotificationManagerTest() override { engine::Engine::SetPaused(false); }

    // The assets are owned by the base fixture's list; these pointers only give the tests access
    // to them.
    NotificationConfig* config = nullptr;
    DefaultNotificationData* tomorrow = nullptr;
    DefaultNotificationData* later = nullptr;
    NightModeCondition* night = nullptr;
    FirstDailySessionCondition* daily = nullptr;
    NotificationManager* manager = nullptr;
};

TEST_F(NotificationManagerTest, StartRegistersTheChannelAndCountsASession)
{
    ASSERT_EQ(Service().Channels().size(), 1u);
    EXPECT_EQ(Service().Channels()[0].id, "channel_id");
    EXPECT_EQ(Service().Channels()[0].name, "Default Channel");
    EXPECT_EQ(Service().Channels()[0].importance, engine::NotificationImportance::High);
    EXPECT_EQ(Service().Channels()[0].description, "Generic notifications");
    EXPECT_EQ(Service().CancelCount(), 1) << "cancelled before the channel is registered";
    EXPECT_EQ(NotificationStatistics::SessionsCount(), 1);
    // Equals the frozen start time, since no time passes between the set-up and the manager's
    // start.
    EXPECT_EQ(NotificationStatistics::EnterSessionDateTime(), At(2024, 3, 7, 12, 0));
    EXPECT_TRUE(manager->GetSceneObject()->GetScene() != nullptr);
}

TEST_F(NotificationManagerTest, EveryPauseSchedulesTheAllowedRemindersAndEveryResumeCancelsThem)
{
    engine::Engine::SetPaused(true);
    ASSERT_EQ(Service().Pending().size(), 2u);
    EXPECT_EQ(Service().Pending()[0].title, "Come back");
    EXPECT_EQ(Service().Pending()[0].text, "Your ball waits");
    EXPECT_EQ(Service().Pending()[0].channelId, "channel_id");
    // The offsets of 24 and 72 hours count from the moment of the pause, 7 March 12:00.
    EXPECT_EQ(LocalDateTime(Service().Pending()[0].fireTimeLocalTicks), At(2024, 3, 8, 12, 0));
    EXPECT_EQ(LocalDateTime(Service().Pending()[1].fireTimeLocalTicks), At(2024, 3, 10, 12, 0));
    EXPECT_TRUE(world.Log().Contains("Registered notifications: 2"));
    EXPECT_EQ(tomorrow->ReceivedDate(), At(2024, 3, 8, 12, 0))
        << "the fire time is stored after the conditions ran";

    // Sixty seconds is well below the five minutes that open a new session.
    Advance(60);
    engine::Engine::SetPaused(false);
    EXPECT_TRUE(Service().Pending().empty());
    EXPECT_EQ(NotificationStatistics::SessionsCount(), 1) << "a minute away is the same session";

    // At 23:00 the reminder would fire in the quiet window: only the other one is scheduled.
    SetNow(At(2024, 3, 7, 23, 0));
    engine::Engine::SetPaused(true);
    // The other reminder would also fire at 23:00, but it carries no conditions.
    ASSERT_EQ(Service().Pending().size(), 1u);
    EXPECT_EQ(Service().Pending()[0].title, "Trophies");
    EXPECT_TRUE(world.Log().Contains("Registered notifications: 1"));
}

// The limit is inclusive: 299 seconds away keep the session and 300 start a new one. The longer
// rows guard against reading only the minutes part of the time away, which is 0 for three hours
// and would miss the new session.
TEST_F(NotificationManagerTest, ANewSessionBeginsAfterTheConfiguredMinutesAway)
{
    struct Row
    {
        double away;
        int sessions;
    };
    // Starts at 1 because the manager counted a session when it started.
    int expected = 1;
    for (const Row r : {Row{4 * 60 + 59, 0}, Row{5 * 60, 1}, Row{65 * 60, 1}, Row{3 * 3600, 1}})
    {
        engine::Engine::SetPaused(true);
        Advance(r.away);
        engine::Engine::SetPaused(false);
        expected += r.sessions;
        EXPECT_EQ(NotificationStatistics::SessionsCount(), expected) << r.away;
    }
    // One cancel comes from the manager's start, then one for each of the four pauses and four
    // resumes.
    EXPECT_EQ(Service().CancelCount(), 1 + 4 + 4) << "every pause and every resume cancels";
}

// The day's first session lets the reminder through whatever is stored, so the check needs a
// second one. That session begins at 14:00, and the stored time of 12:00 lies before it, so only
// the reminder without conditions is left.
TEST_F(NotificationManagerTest, TheSecondSessionOfADaySkipsAReminderDeliveredBeforeItBegan)
{
    engine::Engine::SetPaused(true); // stores 3/8 12:00 as the reminder's fire time
    SetNow(At(2024, 3, 8, 13, 0));   // the next day, after it fired: a new first session of the day
    engine::Engine::SetPaused(false);
    EXPECT_EQ(NotificationStatistics::DailySessionsCount(), 1);
    SetNow(At(2024, 3, 8, 13, 30));
    engine::Engine::SetPaused(true); // first of the day: allowed, stores 3/9 13:30
    EXPECT_EQ(Service().Pending().size(), 2u);
    // The pause has just stored a time on the next day, which would pass the condition; it has to
    // be overwritten for the refusal to show.
    tomorrow->SetReceivedDate(At(2024, 3, 8, 12, 0)); // as if this one had been delivered at noon
    SetNow(At(2024, 3, 8, 14, 0));
    engine::Engine::SetPaused(false); // 30 minutes away: the second session of the day
    EXPECT_EQ(NotificationStatistics::DailySessionsCount(), 2);
    engine::Engine::SetPaused(true);
    ASSERT_EQ(Service().Pending().size(), 1u);
    EXPECT_EQ(Service().Pending()[0].title, "Trophies");
}

TEST_F(NotificationsTest, ThePlugInLayerCallsTheMakersClassThroughTheBridge)
{
    // Writes each call down as one line of text, with a comma after each argument, the last one
    // included. The expected strings below therefore end in a comma before the bracket.
    struct RecordingBridge : INativeBridge
    {
        std::vector<std::string> calls;
        NativeValue CallStatic(std::string_view javaClass, std::string_view method,
                               const std::vector<NativeValue>& args) override
        {
            std::string line = std::string(javaClass) + "." + std::string(method) + "(";
            for (const NativeValue& a : args)
            {
                // Only 32-bit integers are formatted here; other kinds of value go through
                // NativeText.
                if (const auto* i = std::get_if<int32_t>(&a))
                    line += std::to_string(*i) + ",";
                else
                    line += NativeText(a) + ",";
            }
            calls.push_back(line + ")");
            return {};
        }
    };
    auto bridge = std::make_unique<RecordingBridge>();
    // The bridge takes over ownership, so this pointer is good only while the recorder stays
    // installed.
    RecordingBridge* recorded = bridge.get();
    NativeBridge::Install(std::move(bridge));
    // The delay is narrowed to 32 bits on its way to the bridge: 4294967296 + 90 loses its upper
    // half and arrives as 90.
    Notifications::Schedule(7, (int64_t{1} << 32) + 90, "Hello", true);
    Notifications::Clear(7);
    EXPECT_EQ(recorded->calls,
              (std::vector<std::string>{
                  "com.kelvarn.velmar.notification.Notification.schedule(7,90,,Hello,notification_small_icon,"
                  "notification_large,)",
                  "com.kelvarn.velmar.notification.Notification.cancel(7,)"}));
    // The installed bridge is global, so it is removed for later tests. The recorded calls must be
    // read before this.
    NativeBridge::Install(nullptr);
}

} // namespace
