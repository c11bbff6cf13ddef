#pragma once

#include "services/analytics/AbstractAnalytics.h"

namespace Velmar
{

/// The app-statistics client: reports four frames after Initialize; the privacy-policy notice
/// activates its SDK; the analytics choice sets statistics sending (also before activation).
class AppMetricaAnalytics : public AbstractAnalytics
{
  public:
    std::string Name() const override { return "AppMetricaAnalytics"; }
    bool Ready() const override { return m_isInited; }
    void Initialize(std::function<void()> onComplete) override;
    /// The value is not sent.
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void OnPrivacyPolicyAccepted() override;
    void OnShareAnalyticsDataValueSet(bool share) override;

  private:
    bool m_isInited = false;
};

} // namespace Velmar
