#include "services/analytics/AdjustAnalytics.h"

#include "core/utils/Logger.h"
#include "services/keys/ServiceKeys.h"

namespace Velmar
{

void AdjustAnalytics::Initialize(std::function<void()> onComplete)
{
    // The silent logger writes nothing; the note stays for a build that logs.
    Logger::Error("Adjust is not enabled");
    if (onComplete)
        onComplete();
}

void AdjustAnalytics::LogEvent(const std::string&, std::optional<float>, EventData&) {}

std::string AdjustAnalytics::Token()
{
    return ServiceKeys::Get().adjustToken;
}

} // namespace Velmar
