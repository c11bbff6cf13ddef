/*
 * Connects the analytics facade to the Amplitude SDK. Initialize only subscribes to consent; the
 * SDK itself starts when the privacy policy is accepted, and the analytics choice sets both the
 * facade's switch and the SDK's session events. Addresses and keys are read from the service keys
 * on each call.
 */
#include "services/analytics/AmplitudeAnalytics.h"

#include "engine/sdk/AmplitudeSdk.h"
#include "engine/sdk/ServiceSdks.h"
#include "services/keys/ServiceKeys.h"

bool AmplitudeAnalytics::Ready() const
{
    return engine::ServiceSdks::Amplitude().Logging();
}

void AmplitudeAnalytics::Initialize(std::function<void()> onComplete)
{
    // Subscribes before reporting, so the consent handlers are in place when onComplete runs.
    AbstractAnalytics::Initialize(nullptr);
    if (onComplete)
        onComplete();
}

void AmplitudeAnalytics::LogEvent(const std::string& name, std::optional<float>, EventData& data)
{
    // An event without parameters uses the SDK call that takes only a name.
    if (data.empty())
        engine::ServiceSdks::Amplitude().LogEvent(name);
    else
        engine::ServiceSdks::Amplitude().LogEvent(name, engine::SdkParameters(data.begin(), data.end()));
}

void AmplitudeAnalytics::OnPrivacyPolicyAccepted()
{
    engine::IAmplitudeSdk& sdk = engine::ServiceSdks::Amplitude();
    // Ready reads this flag, so it answers true from here on.
    sdk.SetLogging(true);
    sdk.Init(URL(), AmplitudeAndroidKey());
}

void AmplitudeAnalytics::OnShareAnalyticsDataValueSet(bool share)
{
    // Without this the facade would hold back ordinary events even after the player agreed.
    SetIsSendAnalytics(share);
    engine::ServiceSdks::Amplitude().TrackSessionEvents(share);
}

std::string AmplitudeAnalytics::PROD_URL()
{
    return "https://" + ServiceKeys::Get().eventsHost + "/events";
}

std::string AmplitudeAnalytics::DEV_URL()
{
    return "https://" + ServiceKeys::Get().eventsDevHost + "/events";
}

std::string AmplitudeAnalytics::AmplitudeAndroidKey()
{
    return ServiceKeys::Get().amplitudeAndroidKey;
}

std::string AmplitudeAnalytics::AmplitudeIosKey()
{
    return ServiceKeys::Get().amplitudeIosKey;
}
