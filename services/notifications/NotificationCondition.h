#pragma once

#include "engine/content/Asset.h"
#include "services/notifications/FireTimeData.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace NotificationSystem::Scripts
{

class NotificationData;

/// A rule a notification must pass before it is scheduled.
class NotificationCondition : public engine::Asset
{
  public:
    virtual bool IsCanSendNotification(const NotificationData& notificationData) const = 0;
};

/// Only in the first session of the install.
class FirstSessionCondition final : public NotificationCondition
{
  public:
    bool IsCanSendNotification(const NotificationData& notificationData) const override;
};

/// In the first session of the day, or while the notification's stored fire time lies at or after the
/// start of this session.
class FirstDailySessionCondition final : public NotificationCondition
{
  public:
    bool IsCanSendNotification(const NotificationData& notificationData) const override;
    /// True when the current session began after the notification's stored fire time.
    static bool IsNotificationWasDelivered(const NotificationData& notificationData);
};

/// Only while no game was played in this session.
class DidntPlayedCondition final : public NotificationCondition
{
  public:
    bool IsCanSendNotification(const NotificationData& notificationData) const override;
};

/// Not when the fire time falls in the quiet window (strictly between its ends).
class NightModeCondition final : public NotificationCondition
{
  public:
    TimeData m_notSendingFrom{22, 0};
    TimeData m_notSendingTo{8, 0};

    bool IsCanSendNotification(const NotificationData& notificationData) const override;
    /// True when the time of day of the moment lies inside the quiet window.
    bool IsNightModeHandled(engine::LocalDateTime time) const;

    static void RegisterFields(engine::TypeBuilder<NightModeCondition>& t);
};

} // namespace NotificationSystem::Scripts
