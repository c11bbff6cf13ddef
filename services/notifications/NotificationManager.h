#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace NotificationSystem::Scripts
{

class NotificationConfig;
class NotificationData;
class NotificationLogic;

/// Keeps the session statistics, schedules every notification whose conditions hold when the
/// application pauses and cancels them all when it resumes. Lives from the launcher scene on.
class NotificationManager : public engine::Component
{
  public:
    static constexpr const char* LAST_PLAYED_DATE_KEY = "NS_last_played_date";

    NotificationManager();
    ~NotificationManager() override;

    engine::Ref<NotificationConfig> m_config;
    std::vector<engine::Ref<NotificationData>> m_notifications;

    /// The logic in use; null before the first frame.
    NotificationLogic* Logic() const { return m_notificationLogic.get(); }

    /// A session begins: the daily counters reset on a new month-and-day, both counters grow.
    static void HandleStatistics();
    /// True when the stored last played date differs from today in the month or the day (the year is
    /// not compared).
    static bool IsNeedToResetDailyStatistics();

    static void RegisterFields(engine::TypeBuilder<NotificationManager>& t);

  protected:
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

  private:
    void SetupNotifications();

    std::unique_ptr<NotificationLogic> m_notificationLogic;
};

} // namespace NotificationSystem::Scripts
