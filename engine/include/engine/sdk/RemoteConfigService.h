#pragma once

#include "engine/sdk/SdkRecorder.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine
{

/// The remote-configuration service and its crash reporter as the game calls them. Every asynchronous
/// answer comes on the main thread.
class IRemoteConfigService
{
  public:
    /// Outcome of the dependency check; only Available counts as success.
    enum class DependencyStatus
    {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdaterequired,
        UnavailableUpdating,
        UnavailableOther
    };
    /// How an asynchronous task ended.
    enum class TaskOutcome
    {
        Completed,
        Faulted,
        Cancelled
    };

    virtual ~IRemoteConfigService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
    /// The default application's name; throws std::runtime_error when there is none.
    virtual std::string DefaultApp() = 0;
    /// Asks for the application instance's identifier token.
    virtual void GetTokenAsync(std::function<void(TaskOutcome, const std::string& token)> onDone) = 0;
    /// Fetches the remote values (cacheExpirationSeconds 0: never from the cache).
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskOutcome)> onDone) = 0;
    /// Makes the last fetched values the current ones.
    virtual void Activate() = 0;
    /// The current value of a key as text; empty when the service has none.
    virtual std::string GetValue(const std::string& key) = 0;
    /// The crash reporter: records a non-fatal exception with its message.
    virtual void RecordException(const std::string& message) = 0;

    /// The member name of a status ("Available").
    static const char* StatusName(DependencyStatus status);
    /// The member name of an outcome ("Completed").
    static const char* OutcomeName(TaskOutcome outcome);
};

/// Desktop stand-in, answering as DesktopServices says: the dependency status (after
/// m_firebaseStartFrames), whether the default application exists, and a fetch that ends with
/// m_remoteFetchOutcome after m_remoteFetchFrames, whose values come from the JSON object in
/// m_remoteValuesFile (a path under the content folder; members' texts, numbers and bools are taken
/// as their text). A file that is missing or not such an object fetches no values, with an error line.
class DesktopRemoteConfigService : public IRemoteConfigService, public SdkRecorder
{
  public:
    DesktopRemoteConfigService() : SdkRecorder("RemoteConfig") {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;
    std::string DefaultApp() override;
    void GetTokenAsync(std::function<void(TaskOutcome, const std::string& token)> onDone) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskOutcome)> onDone) override;
    void Activate() override;
    std::string GetValue(const std::string& key) override;
    void RecordException(const std::string& message) override;

    /// Reads a remote-values file: true with its members, false (and an error line) otherwise.
    static bool ReadValuesFile(const std::string& path, std::map<std::string, std::string>& out);

  private:
    std::shared_ptr<std::map<std::string, std::string>> m_fetched =
        std::make_shared<std::map<std::string, std::string>>();
    std::map<std::string, std::string> m_active;
};

} // namespace engine
