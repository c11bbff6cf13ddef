#pragma once

#include "engine/time/Routine.h"

namespace NotificationSystem::Scripts
{

class NotificationData;

/// How notifications reach the phone's service.
class NotificationLogic
{
  public:
    virtual ~NotificationLogic() = default;

    int RegisteredNotifications() const { return m_registered; }
    void SetRegisteredNotifications(int value) { m_registered = value; }

    virtual void RegisterNotificationChannel() = 0;
    virtual engine::Routine CheckNotificationAccess() = 0;
    virtual void CheckIfOpenFromNotification() = 0;
    virtual void SetupNotification(const NotificationData& notificationData) = 0;
    virtual void CancelAllLocalNotifications() = 0;

  private:
    int m_registered = 0;
};

/// Over the engine's local-notification service, on one channel.
class AndroidNotificationLogic final : public NotificationLogic
{
  public:
    static constexpr const char* NOTIFICATION_CHANNEL_ID = "channel_id";
    static constexpr const char* NOTIFICATION_CHANNEL_NAME = "Default Channel";
    static constexpr const char* NOTIFICATION_CHANNEL_DESCRIPTION = "Generic notifications";

    /// Cancels everything, then registers the channel (importance high).
    void RegisterNotificationChannel() override;
    /// Nothing to check on this platform: ends at once.
    engine::Routine CheckNotificationAccess() override;
    /// Raises OnOpenFromNotification when the service reports an opening intent.
    void CheckIfOpenFromNotification() override;
    void SetupNotification(const NotificationData& notificationData) override;
    void CancelAllLocalNotifications() override;
};

} // namespace NotificationSystem::Scripts
