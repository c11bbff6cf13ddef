/*
 * Decides whether a notification may be sent, with each condition class giving its own answer. The
 * session conditions read the shared NotificationStatistics, so their result follows what it holds
 * at the time of the call; the night condition looks at the fire time instead.
 */
#include "services/notifications/NotificationCondition.h"

#include "engine/content/TypeBuilder.h"
#include "services/notifications/NotificationData.h"
#include "services/notifications/NotificationStatistics.h"

namespace NotificationSystem::Scripts
{

bool FirstSessionCondition::IsCanSendNotification(const NotificationData&) const
{
    return NotificationStatistics::IsFirstSession();
}

bool FirstDailySessionCondition::IsNotificationWasDelivered(const NotificationData& notificationData)
{
    // The comparison is strict: a received date equal to the session's start does not count as
    // delivered.
    return NotificationStatistics::EnterSessionDateTime() > notificationData.ReceivedDate();
}

bool FirstDailySessionCondition::IsCanSendNotification(const NotificationData& notificationData) const
{
    return NotificationStatistics::IsFirstDailySession() || !IsNotificationWasDelivered(notificationData);
}

bool DidntPlayedCondition::IsCanSendNotification(const NotificationData&) const
{
    return NotificationStatistics::PlayedGamesInSession() < 1;
}

bool NightModeCondition::IsNightModeHandled(engine::LocalDateTime time) const
{
    // Both limits become ticks since midnight, the unit they are compared in with TimeOfDay.
    const int64_t from = m_notSendingFrom.hours * engine::LocalDateTime::TicksPerHour +
                         m_notSendingFrom.minutes * engine::LocalDateTime::TicksPerMinute;
    const int64_t to = m_notSendingTo.hours * engine::LocalDateTime::TicksPerHour +
                       m_notSendingTo.minutes * engine::LocalDateTime::TicksPerMinute;
    const int64_t t = time.TimeOfDay();
    // A window such as 22:00 to 8:00 crosses midnight, so either side is enough: 23:00 passes the
    // first test, 7:00 the second, noon neither. The limits themselves lie outside the window, and
    // equal limits make it empty.
    if (from > to)
        return t > from || t < to;
    return t > from && t < to;
}

bool NightModeCondition::IsCanSendNotification(const NotificationData& notificationData) const
{
    // Tests the moment the notification would fire, not the present one, so a notification
    // prepared by day can still be held back.
    return !IsNightModeHandled(notificationData.FireTimeData().GetFireTime());
}

void NightModeCondition::RegisterFields(engine::TypeBuilder<NightModeCondition>& t)
{
    t.Field("m_notSendingFrom", &NightModeCondition::m_notSendingFrom);
    t.Field("m_notSendingTo", &NightModeCondition::m_notSendingTo);
}

} // namespace NotificationSystem::Scripts
