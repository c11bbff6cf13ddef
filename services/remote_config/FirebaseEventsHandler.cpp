/*
 * Collects the remote values that fields did not take and reports the outcome once the manager
 * announces its update. Issues go into a shared list as they arrive, and the update notice then
 * chooses the event by that list, so issues have to be raised before the update. Analytics gets
 * the outcome, while details go to the console and, except after a timeout, to the crash reporter.
 */
#include "services/remote_config/FirebaseEventsHandler.h"

#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/ServiceSdks.h"
#include "services/analytics/Analytics.h"
#include "services/remote_config/FirebaseManager.h"
#include "services/remote_config/RemoteConfigIssue.h"

namespace
{
std::string ValueOf(const std::map<std::string, std::string>& issue, const char* key)
{
    const auto found = issue.find(key);
    return found == issue.end() ? std::string() : found->second;
}
} // namespace

void FirebaseEventsHandler::RegisterFields(engine::TypeBuilder<FirebaseEventsHandler>&) {}

// The list belongs to the process rather than to one handler, so its entries outlive the
// component.
std::vector<AffectedParameter>& FirebaseEventsHandler::AffectedParameters()
{
    static std::vector<AffectedParameter> list;
    return list;
}

void FirebaseEventsHandler::OnStart()
{
    FirebaseManager* manager = FirebaseManager::Instance();
    if (!manager)
    {
        engine::Console::LogError(
            "FirebaseEventsHandler: no FirebaseManager; the remote outcome is not reported");
        return;
    }
    // Remembers the manager subscribed to, so that OnDisable removes the tokens from that same
    // one.
    m_manager = engine::Ref<FirebaseManager>(manager);
    // Both callbacks capture this, so they must be removed before the component goes away.
    m_issueToken = manager->EventOnConfigIssue.Add([this](const std::map<std::string, std::string>& issue)
                                                   { OnConfigIssueHandled(issue); });
    m_updatedToken =
        manager->EventOnConfigUpdated.Add([this](bool isTimeOut) { OnConfigUpdated(isTimeOut); });
}

void FirebaseEventsHandler::OnDisable()
{
    // The manager may already be gone, in which case there is nothing to unsubscribe from.
    if (FirebaseManager* manager = m_manager.Get())
    {
        manager->EventOnConfigIssue.Remove(m_issueToken);
        manager->EventOnConfigUpdated.Remove(m_updatedToken);
    }
    m_manager = {};
    m_issueToken = m_updatedToken = 0;
}

void FirebaseEventsHandler::OnConfigIssueHandled(const std::map<std::string, std::string>& issue)
{
    // An entry absent from the issue map is recorded as empty text.
    AffectedParameters().push_back({ValueOf(issue, "parameter_name"), ValueOf(issue, "received_value"),
                                    ValueOf(issue, "applied_value")});
}

void FirebaseEventsHandler::OnConfigUpdated(bool isTimeOut)
{
    // A timeout takes precedence over the list: its line is logged even with no affected
    // parameters. Otherwise an empty list means that no issue was recorded, and a filled one is
    // reported as received with issues.
    if (isTimeOut)
    {
        Analytics::LogEvent(Analytics::ClientFlags::AppMetrica, REMOTE_CONFIG_TIMEOUT);
        SendConfigIssue(false);
    }
    else if (AffectedParameters().empty())
    {
        Analytics::LogEvent(Analytics::ClientFlags::AppMetrica, REMOTE_CONFIG_APPLIED);
    }
    else
    {
        Analytics::LogEvent(Analytics::ClientFlags::AppMetrica, REMOTE_CONFIG_RECEIVED);
        SendConfigIssue(true);
    }
}

void FirebaseEventsHandler::SendConfigIssue(bool withCrashReporter)
{
    // The application version goes into the line along with every parameter collected so far.
    const RemoteConfigIssue issue{engine::Application::Version(), AffectedParameters()};
    const std::string line = issue.ReportLine();
    engine::Console::LogError(line);
    if (withCrashReporter)
        engine::ServiceSdks::RemoteConfig().RecordException(line);
}
