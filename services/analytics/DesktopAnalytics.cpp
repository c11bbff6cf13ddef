#include "services/analytics/DesktopAnalytics.h"

DesktopAnalytics::~DesktopAnalytics()
{
    if (m_worker.joinable())
        m_worker.join();
}

void DesktopAnalytics::Initialize(std::function<void()> onComplete)
{
    if (m_worker.joinable())
        m_worker.join();
    m_worker = std::thread([done = std::move(onComplete)] {
        if (done)
            done();
    });
}
