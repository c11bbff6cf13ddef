#pragma once

#include "services/analytics/AbstractAnalytics.h"

namespace Velmar
{

/// The social network's app-events client: ready once its SDK has started, which the privacy-policy
/// notice begins; the analytics choice sets automatic logging and advertiser-id collection while ready.
class FacebookAnalytics : public AbstractAnalytics
{
  public:
    std::string Name() const override { return "FacebookAnalytics"; }
    bool Ready() const override;
    /// Subscribes to consent and reports at once.
    void Initialize(std::function<void()> onComplete) override;
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void OnPrivacyPolicyAccepted() override;
    void OnShareAnalyticsDataValueSet(bool share) override;

    /// Always true; has no caller.
    static bool IsFacebookable(const std::string& name);
};

} // namespace Velmar
