/*
 * Passes notifications to the engine's local-notification service and counts those handed over
 * since the last cancel. The channel is registered first, because each send names it by its id.
 * Cancelling clears the service and the count together, so the two stay in step.
 */
#include "services/notifications/NotificationLogic.h"

#include "engine/notifications/LocalNotifications.h"
#include "services/notifications/NotificationData.h"
#include "services/notifications/NotificationEvents.h"

namespace NotificationSystem::Scripts
{

void AndroidNotificationLogic::RegisterNotificationChannel()
{
    CancelAllLocalNotifications();
    engine::LocalNotifications::Service().RegisterChannel({NOTIFICATION_CHANNEL_ID, NOTIFICATION_CHANNEL_NAME,
                                                           engine::NotificationImportance::High,
                                                           NOTIFICATION_CHANNEL_DESCRIPTION});
}

engine::Routine AndroidNotificationLogic::CheckNotificationAccess()
{
    // Makes the function a coroutine, so the caller gets a routine it can start although there is
    // no work in it.
    co_return;
}

void AndroidNotificationLogic::CheckIfOpenFromNotification()
{
    // The handler is tested because calling an empty std::function throws.
    if (engine::LocalNotifications::Service().LastOpeningIntent())
        if (const auto& handler = NotificationEvents::OnOpenFromNotification())
            handler();
}

void AndroidNotificationLogic::SetupNotification(const NotificationData& notificationData)
{
    SetRegisteredNotifications(RegisteredNotifications() + 1);
    // Texts and fire time go through the virtual getters, so a formatted notification sends its
    // formatted texts; the time is passed as ticks.
    engine::LocalNotifications::Service().Send(notificationData.Title(), notificationData.SubTitle(),
                                               notificationData.FireTimeData().GetFireTime().Ticks(),
                                               NOTIFICATION_CHANNEL_ID);
}

void AndroidNotificationLogic::CancelAllLocalNotifications()
{
    SetRegisteredNotifications(0);
    engine::LocalNotifications::Service().CancelAll();
}

} // namespace NotificationSystem::Scripts
