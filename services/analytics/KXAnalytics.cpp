/*
 * Accepts analytics calls and drops them: Initialize reports completion if it was given a
 * callback, and the other methods here are empty.
 */
#include "services/analytics/KXAnalytics.h"

namespace Velmar
{

void KXAnalytics::Initialize(std::function<void()> onComplete)
{
    if (onComplete)
        onComplete();
}

void KXAnalytics::LogEvent(const std::string&, std::optional<float>, EventData&) {}

void KXAnalytics::LogEvent(const std::string&, const std::string&) {}

void KXAnalytics::StartLevel(int) {}

void KXAnalytics::FinishLevel(int) {}

void KXAnalytics::FailLevel(int) {}

} // namespace Velmar
