#pragma once

#include "services/analytics/AbstractAnalytics.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// Stand-in client of a build without analytics services: it reports its start from a worker thread of
/// its own, as the live clients do from their SDK threads, takes events once the privacy policy is
/// accepted, follows the analytics choice with its consent switch, and keeps every event it gets.
class DesktopAnalytics : public AbstractAnalytics
{
  public:
    /// One received event.
    struct Event
    {
        std::string name;
        std::optional<float> value;
        EventData data;
    };

    /// standsFor names the live client whose bit this stand-in takes.
    explicit DesktopAnalytics(std::string standsFor = "");
    ~DesktopAnalytics() override;

    std::string Name() const override;
    bool Ready() const override { return m_ready; }
    void Initialize(std::function<void()> onComplete) override;
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void OnPrivacyPolicyAccepted() override { m_ready = true; }
    void OnShareAnalyticsDataValueSet(bool share) override { SetIsSendAnalytics(share); }

    /// The events received so far, in order.
    std::vector<Event> Events() const;
    /// Waits until the worker has reported (tests and shutdown).
    void JoinWorker();

  private:
    std::string m_standsFor;
    std::thread m_worker;
    std::atomic<bool> m_ready{false};
    mutable std::mutex m_lock;
    std::vector<Event> m_events;
};
