/*
 * Turns each Amplitude call into a line of text for the shared recorder; only the logging switch
 * and the events address are also kept in fields.
 */
#include "engine/sdk/AmplitudeSdk.h"

namespace engine
{

void DesktopAmplitudeSdk::SetLogging(bool logging)
{
    m_logging = logging;
    Record(std::string("SetLogging(") + (logging ? "True" : "False") + ")");
}

void DesktopAmplitudeSdk::Init(const std::string& eventsUrl, const std::string& apiKey)
{
    m_eventsUrl = eventsUrl;
    // The first text is stored with the key in it; the second, with the key masked, goes to the
    // console.
    Record("Init(" + eventsUrl + ", " + apiKey + ")", "Init(" + eventsUrl + ", ***)");
}

void DesktopAmplitudeSdk::LogEvent(const std::string& name)
{
    Record("LogEvent(" + name + ")");
}

void DesktopAmplitudeSdk::LogEvent(const std::string& name, const SdkParameters& parameters)
{
    Record("LogEvent(" + name + ", " + MapText(parameters) + ")",
           "LogEvent(" + name + ", " + MapText(parameters, true) + ")");
}

void DesktopAmplitudeSdk::TrackSessionEvents(bool track)
{
    Record(std::string("TrackSessionEvents(") + (track ? "True" : "False") + ")");
}

} // namespace engine
