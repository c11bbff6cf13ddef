#pragma once

#include "services/analytics/AbstractAnalytics.h"

namespace Velmar
{

/// The install-attribution client: the privacy-policy notice starts its SDK with the build's developer
/// key and the application id; the analytics choice stops or resumes tracking (also before the start).
class AppsflyerAnalytics : public AbstractAnalytics
{
  public:
    /// The name of the SDK's answer receiver.
    static constexpr const char* CallbackObjectName = "AppsFlyerTrackingCallbacks";

    std::string Name() const override { return "AppsflyerAnalytics"; }
    bool Ready() const override { return m_isInited; }
    /// Subscribes to consent and reports at once.
    void Initialize(std::function<void()> onComplete) override;
    /// With a value, "value" is set in the caller's map first, so the clients after this one in the
    /// same send see it too.
    void LogEvent(const std::string& name, std::optional<float> value, EventData& data) override;
    void OnPrivacyPolicyAccepted() override;
    void OnShareAnalyticsDataValueSet(bool share) override;

    /// The per-build developer key.
    static std::string AppsflyerDeveloperKey();
    /// The application's package name.
    static std::string BundleId();
    /// The SDK's device identifier of this installation.
    static std::string DeviceId();

  private:
    bool m_isInited = false;
};

} // namespace Velmar
