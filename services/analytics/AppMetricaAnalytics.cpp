/*
 * Forwards events to the AppMetrica SDK, using the overload without parameters when an event has
 * no data. Initialize and consent run separately: acceptance of the policy activates the SDK and
 * makes Ready true, while the analytics choice sets both the base class's send switch and the
 * SDK's own.
 */
#include "services/analytics/AppMetricaAnalytics.h"

#include "engine/sdk/AppMetricaSdk.h"
#include "engine/sdk/SdkRecorder.h"
#include "engine/sdk/ServiceSdks.h"

namespace Velmar
{

void AppMetricaAnalytics::Initialize(std::function<void()> onComplete)
{
    AbstractAnalytics::Initialize(nullptr);
    engine::SdkRecorder::AfterFrames(4, WhileAlive(std::move(onComplete)));
}

void AppMetricaAnalytics::LogEvent(const std::string& name, std::optional<float>, EventData& data)
{
    if (data.empty())
        engine::ServiceSdks::AppMetrica().ReportEvent(name);
    else
        engine::ServiceSdks::AppMetrica().ReportEvent(name, engine::SdkParameters(data.begin(), data.end()));
}

void AppMetricaAnalytics::OnPrivacyPolicyAccepted()
{
    engine::ServiceSdks::AppMetrica().Activate();
    m_isInited = true;
}

void AppMetricaAnalytics::OnShareAnalyticsDataValueSet(bool share)
{
    SetIsSendAnalytics(share);
    engine::ServiceSdks::AppMetrica().SetStatisticsSending(share);
}

} // namespace Velmar
