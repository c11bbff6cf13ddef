#pragma once

#include "services/analytics/AbstractAnalytics.h"

namespace Velmar
{

/// The remote-configuration service's analytics client: ready while the remote-configuration manager
/// is (not ready without one); reports four frames after Initialize. The privacy-policy notice starts
/// the manager's fetch chain, whose readiness applies the analytics choice to the collection switch.
/// Event names go to the service with blanks as "_" and in lower case.
class FirebaseAnalytics : public AbstractAnalytics
{
  public:
    std::string Name() const override { return "FirebaseAnalytics"; }
    bool Ready() const override;
    void Initialize(std::function<void()> onComplete) override;
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void OnPrivacyPolicyAccepted() override;
    void OnShareAnalyticsDataValueSet(bool share) override;

    /// The event name the service takes: blanks become "_", then lower case.
    static std::string ServiceEventName(const std::string& name);
};

} // namespace Velmar
