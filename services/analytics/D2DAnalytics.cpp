/*
 * Accepts analytics calls and drops them: the event and level methods are empty, and Initialize
 * only reports completion. The id and secret getters are the exception, reading their values from
 * ServiceKeys.
 */
#include "services/analytics/D2DAnalytics.h"

#include "services/keys/ServiceKeys.h"

namespace Velmar
{

void D2DAnalytics::Initialize(std::function<void()> onComplete)
{
    if (onComplete)
        onComplete();
}

void D2DAnalytics::LogEvent(const std::string&, std::optional<float>, EventData&) {}

void D2DAnalytics::LogEvent(const std::string&, const std::string&) {}

void D2DAnalytics::StartLevel(int) {}

void D2DAnalytics::FinishLevel(int) {}

void D2DAnalytics::FailLevel(int) {}

std::string D2DAnalytics::AppId()
{
    return ServiceKeys::Get().devToDevAppId;
}

std::string D2DAnalytics::AppSecret()
{
    return ServiceKeys::Get().devToDevAppSecret;
}

} // namespace Velmar
