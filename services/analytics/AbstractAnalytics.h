#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Velmar
{

/// Base of an analytics client: the facade starts it, hands it the events of its mask, and forwards
/// pause and resume. Initialize takes the two consent subscriptions (policy accepted, analytics choice)
/// and Dispose drops them; a client starts its service from OnPrivacyPolicyAccepted. The operations a
/// client does not support do nothing here.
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

    virtual ~AbstractAnalytics();

    /// The client's name in the facade's log lines.
    virtual std::string Name() const = 0;
    /// True once the client's service can take events.
    virtual bool Ready() const = 0;
    /// Subscribes to the consent notices; a client's override runs this first, then reports its start
    /// through onComplete (once, on any thread). The base never calls onComplete.
    virtual void Initialize(std::function<void()> onComplete);
    /// Drops the consent subscriptions (also done on destruction).
    virtual void Dispose();
    /// One event; value is optional, data the facade's map (a client may add to it).
    virtual void LogEvent(const std::string& name, std::optional<float> value, EventData& data) = 0;
    /// An event with a label.
    virtual void LogEvent(const std::string& name, const std::string& label) { (void)name, (void)label; }
    /// A level's progress (score only with Complete).
    virtual void LogProgress(ProgressStatus status, const IProgress& progress, std::optional<int> score)
    {
        (void)status, (void)progress, (void)score;
    }
    /// "Earn {currency}" with the amount as value and "source", "id", "amount", straight to this
    /// client's LogEvent (no readiness or consent test).
    virtual void LogEarnCurrency(const std::string& currency, float amount, const std::string& itemType,
                                 const std::string& itemId);
    /// The same with "Spend {currency}".
    virtual void LogSpendCurrency(const std::string& currency, float amount, const std::string& itemType,
                                  const std::string& itemId);
    virtual void OnApplicationPause() {}
    virtual void OnApplicationResume() {}
    /// The player accepted the privacy policy (or consent was settled without a dialog).
    virtual void OnPrivacyPolicyAccepted() {}
    /// The player's analytics choice, before OnPrivacyPolicyAccepted and on every later change.
    virtual void OnShareAnalyticsDataValueSet(bool share) { (void)share; }
    /// Has no caller.
    void OnShareAdvertisementChanged(bool status) { (void)status; }

    /// The analytics-consent switch the facade tests before an ordinary event; off until consent is
    /// known.
    bool IsSendAnalytics() const { return m_isSendAnalytics; }
    void SetIsSendAnalytics(bool value) { m_isSendAnalytics = value; }

  protected:
    /// Wraps work for a later answer (an SDK's, a frame delay's): it does nothing once this client is
    /// destroyed.
    std::function<void()> WhileAlive(std::function<void()> work) const;

  private:
    bool m_isSendAnalytics = false;
    uint64_t m_acceptedToken = 0;
    uint64_t m_analyticsToken = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace Velmar

using Velmar::AbstractAnalytics;
