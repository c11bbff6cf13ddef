/*
 * Sends events to the AppsFlyer SDK, folding an optional number into the event's text data.
 * Acceptance of the policy hands the SDK its key and application id, starts it and makes Ready
 * true; the analytics choice sets the send switch and stops or resumes the SDK.
 */
#include "services/analytics/AppsflyerAnalytics.h"

#include "engine/core/Text.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AppsFlyerSdk.h"
#include "engine/sdk/ServiceSdks.h"
#include "services/keys/ServiceKeys.h"

namespace Velmar
{

void AppsflyerAnalytics::Initialize(std::function<void()> onComplete)
{
    AbstractAnalytics::Initialize(nullptr);
    if (onComplete)
        onComplete();
}

void AppsflyerAnalytics::LogEvent(const std::string& name, std::optional<float> value, EventData& data)
{
    if (value)
    {
        const std::string text = engine::ToText(*value);
        // Every entry keyed "value" is overwritten, and one is appended only if none was found, so
        // the number wins over text the caller put there: with 2.5, an entry {"value", "old"} ends
        // up holding the text of 2.5.
        bool replaced = false;
        for (auto& [key, entry] : data)
            if (key == "value")
            {
                entry = text;
                replaced = true;
            }
        if (!replaced)
            data.emplace_back("value", text);
    }
    engine::ServiceSdks::AppsFlyer().SendEvent(name, engine::SdkParameters(data.begin(), data.end()));
}

void AppsflyerAnalytics::OnPrivacyPolicyAccepted()
{
    // The replacement SDK needs no scene object to answer through; the receiver's name is passed all
    // the same.
    engine::IAppsFlyerSdk& sdk = engine::ServiceSdks::AppsFlyer();
    sdk.SetDeveloperKey(AppsflyerDeveloperKey());
    sdk.SetAppID(BundleId());
    sdk.InitSDK(AppsflyerDeveloperKey(), CallbackObjectName);
    // Set as soon as InitSDK returns, without waiting for an answer from the SDK.
    m_isInited = true;
}

void AppsflyerAnalytics::OnShareAnalyticsDataValueSet(bool share)
{
    SetIsSendAnalytics(share);
    // The SDK's flag means "stopped", hence the negation: share true passes false.
    engine::ServiceSdks::AppsFlyer().StopSDK(!share);
}

std::string AppsflyerAnalytics::AppsflyerDeveloperKey()
{
    return ServiceKeys::Get().appsflyerDeveloperKey;
}

std::string AppsflyerAnalytics::BundleId()
{
    return engine::Application::Info().identifier;
}

std::string AppsflyerAnalytics::DeviceId()
{
    return engine::ServiceSdks::AppsFlyer().GetAppsFlyerId();
}

} // namespace Velmar
