/*
 * Gives the program one replaceable notification service, and supplies a desktop version that logs
 * and records notifications instead of showing them. The service sits in a single slot, filled
 * with the desktop version on first use unless another was installed.
 */
#include "engine/notifications/LocalNotifications.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/time/WallClock.h"

namespace engine
{

namespace
{
std::unique_ptr<ILocalNotificationService>& Slot()
{
    static std::unique_ptr<ILocalNotificationService> service;
    return service;
}
} // namespace

void DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel)
{
    m_channels.push_back(channel);
    Console::Log(Format("[notifications] channel {0} \"{1}\" importance {2}: {3}", channel.id, channel.name,
                        static_cast<int>(channel.importance), channel.description));
}

// The entry goes into two lists: CancelAll empties the pending one, while the history keeps it.
// Ids count upwards and aren't reused after a cancel.
int DesktopLocalNotifications::Send(const std::string& title, const std::string& text,
                                    int64_t fireTimeLocalTicks, const std::string& channelId)
{
    ScheduledNotification n{m_nextId++, title, text, fireTimeLocalTicks, channelId};
    m_pending.push_back(n);
    m_history.push_back(n);
    Console::Log(Format("[notifications] scheduled #{0} on {1} at {2}: \"{3}\" \"{4}\"", n.id, channelId,
                        WallClock::Format(fireTimeLocalTicks, "yyyy-MM-dd HH:mm:ss"), title, text));
    return n.id;
}

void DesktopLocalNotifications::CancelAll()
{
    // Counts calls, including those that find nothing pending.
    ++m_cancelCount;
    if (!m_pending.empty())
        Console::Log(Format("[notifications] cancelled {0}", m_pending.size()));
    m_pending.clear();
}

ILocalNotificationService& LocalNotifications::Service()
{
    std::unique_ptr<ILocalNotificationService>& s = Slot();
    if (!s)
        s = std::make_unique<DesktopLocalNotifications>();
    return *s;
}

// Null when the installed service is of another type; an empty slot is filled first.
DesktopLocalNotifications* LocalNotifications::Desktop()
{
    return dynamic_cast<DesktopLocalNotifications*>(&Service());
}

// Destroys the previous service, so references obtained from Service() become invalid. Installing
// null brings the desktop version back on the next use.
void LocalNotifications::Install(std::unique_ptr<ILocalNotificationService> service)
{
    Slot() = std::move(service);
}

void LocalNotifications::ResetForTests()
{
    Slot() = std::make_unique<DesktopLocalNotifications>();
}

} // namespace engine
