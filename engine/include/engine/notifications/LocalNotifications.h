#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

/// Importance of a notification channel (the phone's numbering: 4 is high).
enum class NotificationImportance : int
{
    None = 0,
    Low = 2,
    Default = 3,
    High = 4,
};

/// A notification channel as registered.
struct NotificationChannel
{
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;
};

/// A scheduled local notification: title, text and fire time (local ticks) on a channel.
struct ScheduledNotification
{
    int id = 0;
    std::string title;
    std::string text;
    int64_t fireTimeLocalTicks = 0;
    std::string channelId;
};

/// The phone's local-notification service as the game uses it.
class ILocalNotificationService
{
  public:
    virtual ~ILocalNotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Schedules a notification; returns its id.
    virtual int Send(const std::string& title, const std::string& text, int64_t fireTimeLocalTicks,
                     const std::string& channelId) = 0;
    virtual void CancelAll() = 0;
    /// The intent of the notification that opened the application; none when it was opened otherwise.
    virtual std::optional<std::string> LastOpeningIntent() = 0;
};

/// This machine's service: nothing is shown outside the game. It records the channels, every
/// scheduled notification (until cancelled) and the cancellations, and logs each call as
/// "[notifications] ...". The opening intent is none unless set.
class DesktopLocalNotifications final : public ILocalNotificationService
{
  public:
    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const std::string& title, const std::string& text, int64_t fireTimeLocalTicks,
             const std::string& channelId) override;
    void CancelAll() override;
    std::optional<std::string> LastOpeningIntent() override { return m_openingIntent; }

    void SetOpeningIntent(std::optional<std::string> intent) { m_openingIntent = std::move(intent); }
    const std::vector<NotificationChannel>& Channels() const { return m_channels; }
    /// The notifications scheduled and not yet cancelled, in scheduling order.
    const std::vector<ScheduledNotification>& Pending() const { return m_pending; }
    /// How many times everything was cancelled.
    int CancelCount() const { return m_cancelCount; }
    /// Every notification ever scheduled, in order.
    const std::vector<ScheduledNotification>& History() const { return m_history; }

  private:
    std::vector<NotificationChannel> m_channels;
    std::vector<ScheduledNotification> m_pending;
    std::vector<ScheduledNotification> m_history;
    std::optional<std::string> m_openingIntent;
    int m_cancelCount = 0;
    int m_nextId = 1;
};

/// The seam: the installed service, else the desktop recorder. Main thread only.
class LocalNotifications
{
  public:
    static ILocalNotificationService& Service();
    /// The desktop recorder when it is the service in use; null when another one is installed.
    static DesktopLocalNotifications* Desktop();
    /// Installs a service (null: a fresh desktop recorder).
    static void Install(std::unique_ptr<ILocalNotificationService> service);
    /// A fresh desktop recorder.
    static void ResetForTests();
};

} // namespace engine
