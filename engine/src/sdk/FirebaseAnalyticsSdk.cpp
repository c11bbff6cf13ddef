/*
 * Records Firebase Analytics calls as text; events with parameters get a full list for storage and
 * a masked one for the console.
 */
#include "engine/sdk/FirebaseAnalyticsSdk.h"

#include "engine/core/Text.h"

namespace engine
{

void DesktopFirebaseAnalyticsSdk::LogEvent(const std::string& name)
{
    Record("LogEvent(" + name + ")");
}

void DesktopFirebaseAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters)
{
    std::string list;
    std::string shown;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const Parameter& p = parameters[i];
        // A number takes precedence over text when a parameter holds both.
        const std::string value = p.number ? ToText(*p.number) : p.text;
        list += (i ? ", " : "") + p.name + ": " + value;
        // Only a non-empty identifier is masked, so the console still reveals that a value was
        // missing.
        shown +=
            (i ? ", " : "") + p.name + ": " + (IsIdentifierKey(p.name) && !value.empty() ? "***" : value);
    }
    Record("LogEvent(" + name + ", [" + list + "])", "LogEvent(" + name + ", [" + shown + "])");
}

void DesktopFirebaseAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled)
{
    Record(std::string("SetAnalyticsCollectionEnabled(") + (enabled ? "True" : "False") + ")");
}

} // namespace engine
