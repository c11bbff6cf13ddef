#pragma once

#include "services/analytics/AbstractAnalytics.h"

/// The product-analytics client: ready while its SDK instance is logging, which the privacy-policy
/// notice turns on before starting it with the production events address and the build's API key; the
/// analytics choice sets session-event tracking (also before the start).
class AmplitudeAnalytics : public Velmar::AbstractAnalytics
{
  public:
    std::string Name() const override { return "AmplitudeAnalytics"; }
    bool Ready() const override;
    /// Subscribes to consent and reports at once.
    void Initialize(std::function<void()> onComplete) override;
    /// The value is not sent.
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void OnPrivacyPolicyAccepted() override;
    void OnShareAnalyticsDataValueSet(bool share) override;

    /// The production events address.
    std::string URL() const { return PROD_URL(); }
    /// The publisher's events endpoints: "https://" + the build's host + "/events".
    static std::string PROD_URL();
    static std::string DEV_URL();
    /// The build's API keys.
    static std::string AmplitudeAndroidKey();
    static std::string AmplitudeIosKey();
};
