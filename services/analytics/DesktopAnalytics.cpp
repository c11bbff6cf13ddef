#include "services/analytics/DesktopAnalytics.h"

DesktopAnalytics::DesktopAnalytics(std::string standsFor) : m_standsFor(std::move(standsFor)) {}

DesktopAnalytics::~DesktopAnalytics()
{
    Dispose();
    JoinWorker();
}

std::string DesktopAnalytics::Name() const
{
    return m_standsFor.empty() ? "DesktopAnalytics" : "DesktopAnalytics(" + m_standsFor + ")";
}

void DesktopAnalytics::Initialize(std::function<void()> onComplete)
{
    JoinWorker();
    // The consent notices come after every client has started (the consent root follows the start-up
    // object), so subscribing here hears the replay of stored choices too.
    AbstractAnalytics::Initialize(nullptr);
    m_worker = std::thread(
        [done = std::move(onComplete)]
        {
            if (done)
                done();
        });
}

void DesktopAnalytics::LogEvent(const std::string& name, std::optional<float> value, EventData& data)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_events.push_back({name, value, data});
}

std::vector<DesktopAnalytics::Event> DesktopAnalytics::Events() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events;
}

void DesktopAnalytics::JoinWorker()
{
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
}
