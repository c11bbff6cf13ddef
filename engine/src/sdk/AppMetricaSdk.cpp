/*
 * Answers the AppMetrica calls on desktop by recording each one as text, with no state of its own.
 */
#include "engine/sdk/AppMetricaSdk.h"

namespace engine
{

void DesktopAppMetricaSdk::Activate()
{
    Record("Activate()");
}

void DesktopAppMetricaSdk::ReportEvent(const std::string& name)
{
    Record("ReportEvent(" + name + ")");
}

void DesktopAppMetricaSdk::ReportEvent(const std::string& name, const SdkParameters& parameters)
{
    // Parameters are written twice because the console text masks identifier values and the stored
    // one does not.
    Record("ReportEvent(" + name + ", " + MapText(parameters) + ")",
           "ReportEvent(" + name + ", " + MapText(parameters, true) + ")");
}

void DesktopAppMetricaSdk::SetStatisticsSending(bool enabled)
{
    Record(std::string("SetStatisticsSending(") + (enabled ? "True" : "False") + ")");
}

} // namespace engine
