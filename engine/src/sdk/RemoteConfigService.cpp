/*
 * Imitates Firebase start-up and remote configuration from the settings in DesktopServices and a
 * local JSON file. The asynchronous calls record themselves, then answer through AfterFrames with
 * an outcome chosen by those settings. Values pass through two maps: FetchAsync fills the fetched
 * one, and Activate copies it to the active one, which is all GetValue reads. A caller therefore
 * has to wait for the fetch callback and then call Activate before new values show.
 */
#include "engine/sdk/RemoteConfigService.h"

#include "engine/content/Content.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"
#include "engine/serialization/JsonCodec.h"
#include "engine/serialization/JsonValue.h"
#include "engine/store/DesktopServices.h"

#include <exception>
#include <stdexcept>

namespace engine
{

// StatusOf compares settings text with these names, so changing a spelling here also changes which
// settings are accepted.
const char* IRemoteConfigService::StatusName(DependencyStatus status)
{
    switch (status)
    {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        break;
    }
    return "UnavailableOther";
}

const char* IRemoteConfigService::OutcomeName(TaskOutcome outcome)
{
    switch (outcome)
    {
    case TaskOutcome::Completed:
        return "Completed";
    case TaskOutcome::Faulted:
        return "Faulted";
    case TaskOutcome::Cancelled:
        break;
    }
    return "Cancelled";
}

namespace
{
// Finds the status by trying each enum value's name. The loop needs the values to run without gaps
// from 0 with UnavailableOther last; a status added after it would never be matched.
IRemoteConfigService::DependencyStatus StatusOf(const std::string& name)
{
    using Status = IRemoteConfigService::DependencyStatus;
    for (int i = 0; i <= static_cast<int>(Status::UnavailableOther); ++i)
        if (name == IRemoteConfigService::StatusName(static_cast<Status>(i)))
            return static_cast<Status>(i);
    Console::LogError("DesktopServices: unknown dependency status \"" + name +
                      "\"; UnavailableOther is used");
    return Status::UnavailableOther;
}

// Unknown text is logged and treated as Faulted, so a misspelt setting cannot pass for a
// successful fetch.
IRemoteConfigService::TaskOutcome OutcomeOf(const std::string& name)
{
    using Outcome = IRemoteConfigService::TaskOutcome;
    for (Outcome outcome : {Outcome::Completed, Outcome::Faulted, Outcome::Cancelled})
        if (name == IRemoteConfigService::OutcomeName(outcome))
            return outcome;
    Console::LogError("DesktopServices: unknown fetch outcome \"" + name + "\"; Faulted is used");
    return Outcome::Faulted;
}
} // namespace

void DesktopRemoteConfigService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone)
{
    Record("CheckAndFixDependenciesAsync()");
    const DesktopServices& services = DesktopServices::Get();
    // The status is worked out now, while the capture is built: a bad setting is logged at the
    // call, and changing the setting during the wait does not alter the answer.
    AfterFrames(services.m_firebaseStartFrames,
                [status = StatusOf(services.m_firebaseDependencyStatus), done = std::move(onDone)]
                {
                    if (done)
                        done(status);
                });
}

std::string DesktopRemoteConfigService::DefaultApp()
{
    // Recorded before the check, so the call is listed even when it throws.
    Record("DefaultApp()");
    if (!DesktopServices::Get().m_firebaseAppAvailable)
        throw std::runtime_error("the default application is not available");
    return "[DEFAULT]";
}

void DesktopRemoteConfigService::GetTokenAsync(std::function<void(TaskOutcome, const std::string&)> onDone)
{
    Record("GetTokenAsync()");
    AfterFrames(1,
                [done = std::move(onDone)]
                {
                    if (done)
                        done(TaskOutcome::Completed, "desktop-token");
                });
}

void DesktopRemoteConfigService::FetchAsync(double cacheExpirationSeconds,
                                            std::function<void(TaskOutcome)> onDone)
{
    Record("FetchAsync(" + ToText(cacheExpirationSeconds) + ")");
    const DesktopServices& services = DesktopServices::Get();
    const TaskOutcome outcome = OutcomeOf(services.m_remoteFetchOutcome);
    // Outcome and file name are copied into the callback, which runs frames later and must not
    // depend on settings changed in between.
    const std::string file = services.m_remoteValuesFile;
    // Held weakly so that a pending fetch does not keep the map alive. If the map is gone, the
    // values are skipped but onDone still runs.
    std::weak_ptr<std::map<std::string, std::string>> fetched = m_fetched;
    AfterFrames(services.m_remoteFetchFrames,
                [outcome, file, fetched, done = std::move(onDone)]
                {
                    if (const auto into = fetched.lock(); into && outcome == TaskOutcome::Completed)
                    {
                        // Read into a separate map first: if the file cannot be used, the values
                        // from an earlier fetch stay in place.
                        std::map<std::string, std::string> values;
                        if (!file.empty() && ReadValuesFile(Content::PathOf(file), values))
                            *into = std::move(values);
                    }
                    // Called after the map is updated, so the callback may call Activate directly
                    // and get the new values.
                    if (done)
                        done(outcome);
                });
}

void DesktopRemoteConfigService::Activate()
{
    Record("Activate()");
    // A copy, not a move: the fetched values remain, and calling Activate again without a new
    // fetch gives the same result. Keys absent from the latest fetch disappear from the active
    // map.
    m_active = *m_fetched;
}

std::string DesktopRemoteConfigService::GetValue(const std::string& key)
{
    // Uses find because operator[] would insert the missing key. A missing key and a key with an
    // empty value both give an empty string.
    const auto found = m_active.find(key);
    return found == m_active.end() ? std::string() : found->second;
}

void DesktopRemoteConfigService::RecordException(const std::string& message)
{
    Record("RecordException(" + message + ")");
}

// Flattens the top-level members of a JSON object into text values. Returns false, after logging
// the reason, if the file cannot be read, is not JSON or has another kind of root.
bool DesktopRemoteConfigService::ReadValuesFile(const std::string& path,
                                                std::map<std::string, std::string>& out)
{
    std::string text;
    if (!FileSystem::ReadTextFile(path, text))
    {
        Console::LogError("Remote values: cannot read " + path);
        return false;
    }
    JsonValue root;
    try
    {
        root = JsonCodec::FromText(text);
    }
    catch (const std::exception& e)
    {
        Console::LogError("Remote values: " + path + " is not JSON: " + e.what());
        return false;
    }
    if (root.GetKind() != JsonValue::Kind::Object)
    {
        Console::LogError("Remote values: " + path + " does not hold a JSON object");
        return false;
    }
    // Cleared only after the checks above, so a false return leaves out as it was.
    out.clear();
    for (const auto& [key, value] : root.Members())
    {
        // Every kind ends up as text: {"a": true, "b": "x"} gives a = "true" and b = "x".
        switch (value.GetKind())
        {
        case JsonValue::Kind::String:
            out[key] = value.AsString();
            break;
        case JsonValue::Kind::Bool:
            out[key] = value.AsBool() ? "true" : "false";
            break;
        case JsonValue::Kind::Integer:
            out[key] = ToText(static_cast<long long>(value.AsInteger()));
            break;
        case JsonValue::Kind::Unsigned:
            out[key] = ToText(static_cast<unsigned long long>(value.AsUnsigned()));
            break;
        case JsonValue::Kind::Float:
            out[key] = ToText(value.AsDouble());
            break;
        default:
            // Lists and objects travel as their JSON text, as the service hands them over.
            out[key] = JsonCodec::ToText(value, -1);
            break;
        }
    }
    return true;
}

} // namespace engine
