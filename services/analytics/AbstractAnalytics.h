#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Base of an analytics client: the facade starts it, hands it the events of its mask, and forwards
/// pause and resume.
class AbstractAnalytics
{
  public:
    /// Event parameters in insertion order; every value is text.
    using EventData = std::vector<std::pair<std::string, std::string>>;

    virtual ~AbstractAnalytics() = default;

    /// The client's name in the facade's log lines.
    virtual std::string Name() const = 0;
    /// True once the client's service can take events.
    virtual bool Ready() const = 0;
    /// Starts the client; it calls onComplete once when it is ready, on any thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// One event; value is optional, data the facade's map (a client may add to it).
    virtual void LogEvent(const std::string& name, std::optional<float> value, EventData& data) = 0;
    virtual void OnApplicationPause() {}
    virtual void OnApplicationResume() {}

    /// The analytics-consent switch the facade tests before an ordinary event; off until consent is
    /// known.
    bool IsSendAnalytics() const { return m_isSendAnalytics; }
    void SetIsSendAnalytics(bool value) { m_isSendAnalytics = value; }

  private:
    bool m_isSendAnalytics = false;
};
