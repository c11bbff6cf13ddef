/*
 * Ties the application's life cycle to sessions and scheduling. Start prepares the logic and opens
 * a session; a pause records the leave time and schedules; a resume measures the time away, may
 * open another session and then cancels what was scheduled. The conditions read the counters kept
 * here, so a session must be counted before its first scheduling.
 */
#include "services/notifications/NotificationManager.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "services/notifications/CustomPreferences.h"
#include "services/notifications/NotificationConfig.h"
#include "services/notifications/NotificationData.h"
#include "services/notifications/NotificationLogic.h"
#include "services/notifications/NotificationStatistics.h"

namespace NotificationSystem::Scripts
{

// Constructor and destructor are defined here because the unique_ptr needs the complete
// NotificationLogic, which the header only declares.
NotificationManager::NotificationManager() = default;
NotificationManager::~NotificationManager() = default;

bool NotificationManager::IsNeedToResetDailyStatistics()
{
    const engine::LocalDateTime none = *engine::LocalDateTime::FromParts(1, 1, 1, 0, 0, 0);
    const engine::LocalDateTime last = CustomPreferences::GetDateTime(LAST_PLAYED_DATE_KEY, none);
    const engine::LocalDateTime now = engine::LocalDateTime::Now();
    return last.Month() != now.Month() || last.Day() != now.Day();
}

void NotificationManager::HandleStatistics()
{
    const engine::LocalDateTime now = engine::LocalDateTime::Now();
    NotificationStatistics::SetEnterSessionDateTime(now);
    // On a new day the counter goes to 0 and then takes the common increment below: 3 sessions
    // yesterday become 0, then 1, which IsFirstDailySession still accepts. Later sessions that day
    // find the date already stored and only add one.
    if (IsNeedToResetDailyStatistics())
    {
        CustomPreferences::SetDateTime(LAST_PLAYED_DATE_KEY, now);
        NotificationStatistics::SetDailySessionsCount(0);
        NotificationStatistics::SetPlayedGamesInSession(0);
    }
    NotificationStatistics::SetDailySessionsCount(NotificationStatistics::DailySessionsCount() + 1);
    NotificationStatistics::SetSessionsCount(NotificationStatistics::SessionsCount() + 1);
}

void NotificationManager::OnStart()
{
    engine::SceneObject::KeepAcrossLoads(GetSceneObject());
    m_notificationLogic = std::make_unique<AndroidNotificationLogic>();
    // This also cancels whatever an earlier run left scheduled, since registering the channel
    // begins with a cancel.
    m_notificationLogic->RegisterNotificationChannel();
    HandleStatistics();
    StartRoutine(m_notificationLogic->CheckNotificationAccess());
    m_notificationLogic->CheckIfOpenFromNotification();
}

void NotificationManager::SetupNotifications()
{
    // Starts from an empty schedule and a count of 0, so repeated pauses don't pile up duplicates
    // and the logged number covers this pass alone.
    m_notificationLogic->CancelAllLocalNotifications();
    for (const engine::Ref<NotificationData>& n : m_notifications)
    {
        NotificationData* data = n.Get();
        if (!data || !data->IsCanSendNotification())
            continue;
        m_notificationLogic->SetupNotification(*data);
        // Written only after the conditions have run, so they judge by the fire time of the
        // previous scheduling. A refused notification keeps its old date.
        data->SetReceivedDate(data->FireTimeData().GetFireTime());
    }
    engine::Console::Log(
        engine::Format("Registered notifications: {0}", m_notificationLogic->RegisteredNotifications()));
}

void NotificationManager::OnPause(bool paused)
{
    // A pause before the first frame has nothing set up to schedule with.
    if (!m_notificationLogic)
        return;
    const engine::LocalDateTime now = engine::LocalDateTime::Now();
    if (paused)
    {
        NotificationStatistics::SetLeaveSessionDateTime(now);
        SetupNotifications();
        return;
    }
    // Divided as doubles to keep fractions of a minute: with a timer of 5, 4 minutes 30 seconds
    // away gives 4.5 and continues the session, while exactly 5.0 begins a new one.
    const double minutesAway =
        static_cast<double>(now.Ticks() - NotificationStatistics::LeaveSessionDateTime().Ticks()) /
        static_cast<double>(engine::LocalDateTime::TicksPerMinute);
    const NotificationConfig* config = m_config.Get();
    // Without a config asset the fallback equals the default in NotificationConfig; change both
    // together.
    const int endSessionTimer = config ? config->endSessionTimer : 5;
    if (minutesAway >= endSessionTimer)
    {
        HandleStatistics();
        m_notificationLogic->CheckIfOpenFromNotification();
    }
    m_notificationLogic->CancelAllLocalNotifications();
}

void NotificationManager::OnDestroy()
{
    // With the logic gone, a later OnPause returns at its first check.
    m_notificationLogic.reset();
}

void NotificationManager::RegisterFields(engine::TypeBuilder<NotificationManager>& t)
{
    t.Field("m_config", &NotificationManager::m_config);
    t.Field("m_notifications", &NotificationManager::m_notifications);
}

} // namespace NotificationSystem::Scripts
