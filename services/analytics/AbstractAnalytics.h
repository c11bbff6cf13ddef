#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Base of an analytics client: the facade starts it, hands it the events of its mask, and forwards
/// pause and resume. The operations a client does not support do nothing here.
class AbstractAnalytics
{
  public:
    /// Event parameters in insertion order; every value is text.
    using EventData = std::vector<std::pair<std::string, std::string>>;

    /// Progress of a level for the clients that report progress.
    enum class ProgressStatus
    {
        None = 0,
        Start = 1,
        Fail = 2,
        Complete = 3,
    };
    /// Up to three progress names (empty: none).
    struct IProgress
    {
        virtual ~IProgress() = default;
        virtual std::string Progress01() const = 0;
        virtual std::string Progress02() const = 0;
        virtual std::string Progress03() const = 0;
    };

    virtual ~AbstractAnalytics() = default;

    /// The client's name in the facade's log lines.
    virtual std::string Name() const = 0;
    /// True once the client's service can take events.
    virtual bool Ready() const = 0;
    /// Starts the client; it calls onComplete once when it is ready, on any thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// One event; value is optional, data the facade's map (a client may add to it).
    virtual void LogEvent(const std::string& name, std::optional<float> value, EventData& data) = 0;
    /// An event with a label.
    virtual void LogEvent(const std::string& name, const std::string& label) { (void)name, (void)label; }
    /// A level's progress (score only with Complete).
    virtual void LogProgress(ProgressStatus status, const IProgress& progress, std::optional<int> score)
    {
        (void)status, (void)progress, (void)score;
    }
    /// A currency the player earned.
    virtual void LogEarnCurrency(const std::string& currency, float amount, const std::string& itemType,
                                 const std::string& itemId)
    {
        (void)currency, (void)amount, (void)itemType, (void)itemId;
    }
    /// A currency the player spent.
    virtual void LogSpendCurrency(const std::string& currency, float amount, const std::string& itemType,
                                  const std::string& itemId)
    {
        (void)currency, (void)amount, (void)itemType, (void)itemId;
    }
    virtual void OnApplicationPause() {}
    virtual void OnApplicationResume() {}

    /// The analytics-consent switch the facade tests before an ordinary event; off until consent is
    /// known.
    bool IsSendAnalytics() const { return m_isSendAnalytics; }
    void SetIsSendAnalytics(bool value) { m_isSendAnalytics = value; }

  private:
    bool m_isSendAnalytics = false;
};
