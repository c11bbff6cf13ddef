/*
 * Ignores events and reports its start at once; only TenjinApiKey looks anything up, reading from
 * ServiceKeys.
 */
#include "services/analytics/TenjinAnalytics.h"

#include "services/keys/ServiceKeys.h"

namespace Velmar
{

void TenjinAnalytics::Initialize(std::function<void()> onComplete)
{
    if (onComplete)
        onComplete();
}

void TenjinAnalytics::LogEvent(const std::string&, std::optional<float>, EventData&) {}

std::string TenjinAnalytics::TenjinApiKey()
{
    return ServiceKeys::Get().tenjinApiKey;
}

} // namespace Velmar
