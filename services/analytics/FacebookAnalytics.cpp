/*
 * Passes events to the Facebook SDK and asks the SDK itself whether it is ready, keeping no flag
 * here. Acceptance of the policy starts the SDK, whose callback activates the app and applies the
 * choice held in the base class's send switch.
 */
#include "services/analytics/FacebookAnalytics.h"

#include "engine/core/Console.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/ServiceSdks.h"

namespace Velmar
{

bool FacebookAnalytics::Ready() const
{
    return engine::ServiceSdks::Facebook().IsInitialized();
}

void FacebookAnalytics::Initialize(std::function<void()> onComplete)
{
    AbstractAnalytics::Initialize(nullptr);
    if (onComplete)
        onComplete();
}

void FacebookAnalytics::LogEvent(const std::string& name, std::optional<float> value, EventData& data)
{
    // The SDK gets a pointer to this local copy, which lives only until the method returns.
    const engine::SdkParameters parameters(data.begin(), data.end());
    engine::ServiceSdks::Facebook().LogAppEvent(name, value, &parameters);
}

void FacebookAnalytics::OnPrivacyPolicyAccepted()
{
    engine::ServiceSdks::Facebook().Init(WhileAlive(
        [this]
        {
            engine::Console::Log("Facebook Initialized");
            engine::ServiceSdks::Facebook().ActivateApp();
            // The choice came before the start; the SDK takes it now that it can.
            OnShareAnalyticsDataValueSet(IsSendAnalytics());
        }));
}

void FacebookAnalytics::OnShareAnalyticsDataValueSet(bool share)
{
    SetIsSendAnalytics(share);
    // Before the SDK has started only the switch is stored; the Init callback calls this method
    // again with the stored value.
    if (!Ready())
        return;
    engine::ServiceSdks::Facebook().SetAutoLogAppEventsEnabled(share);
    engine::ServiceSdks::Facebook().SetAdvertiserIDCollectionEnabled(share);
}

bool FacebookAnalytics::IsFacebookable(const std::string&)
{
    return true;
}

} // namespace Velmar
