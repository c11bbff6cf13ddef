#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/remote_config/AffectedParameter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FirebaseManager;

/// Reports the outcome of the remote overlay: collects the issues of the manager into a process-wide
/// list and, after the overlay, sends "remote_config_timeout", "remote_config_applied" or
/// "remote_config_received" to AppMetrica with the issue report line (as an error line, and to the crash
/// reporter unless it was a time-out).
class FirebaseEventsHandler : public engine::Component
{
  public:
    static constexpr const char* REMOTE_CONFIG_APPLIED = "remote_config_applied";
    static constexpr const char* REMOTE_CONFIG_RECEIVED = "remote_config_received";
    static constexpr const char* REMOTE_CONFIG_TIMEOUT = "remote_config_timeout";
    static constexpr const char* ERROR_NAME = "remote_config_issue";

    static void RegisterFields(engine::TypeBuilder<FirebaseEventsHandler>& t);

    /// The issues reported in this process, oldest first.
    static std::vector<AffectedParameter>& AffectedParameters();

    void OnConfigIssueHandled(const std::map<std::string, std::string>& issue);
    void OnConfigUpdated(bool isTimeOut);

  protected:
    void OnStart() override;
    void OnDisable() override;

  private:
    void SendConfigIssue(bool withCrashReporter);

    engine::Ref<FirebaseManager> m_manager;
    uint64_t m_issueToken = 0;
    uint64_t m_updatedToken = 0;
};
