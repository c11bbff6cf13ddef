#pragma once

#include "engine/sdk/AmplitudeSdk.h"
#include "engine/sdk/AppMetricaSdk.h"
#include "engine/sdk/AppsFlyerSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/FirebaseAnalyticsSdk.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/ServiceSdks.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace servicestest
{

/// A remote-configuration service whose answers the test gives: the dependency check and the fetch
/// wait until answered; the token answers at once; values become current on Activate.
class ScriptedRemoteConfig : public engine::IRemoteConfigService
{
  public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override
    {
        // Recorded when the call is made and not when it is answered, so the list keeps the order
        // in which the code under test asked.
        calls.push_back("CheckAndFixDependenciesAsync");
        // There is one slot: a second check before the answer replaces the first callback, which
        // then never runs.
        pendingDependencies = std::move(onDone);
    }
    std::string DefaultApp() override
    {
        calls.push_back("DefaultApp");
        // The call is recorded before the throw, so a test can still see that the app was asked
        // for.
        if (appThrows)
            throw std::runtime_error("no default app");
        return "[DEFAULT]";
    }
    void GetTokenAsync(std::function<void(TaskOutcome, const std::string&)> onDone) override
    {
        calls.push_back("GetTokenAsync");
        // Runs the callback inside the call, with a failure and no token, so callers must cope
        // with an answer that arrives before GetTokenAsync returns.
        onDone(TaskOutcome::Faulted, "");
    }
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskOutcome)> onDone) override
    {
        // The fraction is cut off to keep the text simple: 3600.0 is recorded as FetchAsync(3600),
        // 0.5 as FetchAsync(0).
        calls.push_back("FetchAsync(" + std::to_string(static_cast<int>(cacheExpirationSeconds)) + ")");
        pendingFetch = std::move(onDone);
    }
    void Activate() override
    {
        calls.push_back("Activate");
        // Copies the map, so fetched stays filled and a repeated Activate gives the same values.
        active = fetched;
    }
    std::string GetValue(const std::string& key) override
    {
        // An absent key and a key stored with empty text look the same to the caller. Reads are
        // not recorded in calls.
        const auto found = active.find(key);
        return found == active.end() ? std::string() : found->second;
    }
    void RecordException(const std::string& message) override { exceptions.push_back(message); }

    /// Answers the pending dependency check.
    void AnswerDependencies(DependencyStatus status)
    {
        // The slot is emptied before the callback runs, so a callback that starts a new check can
        // park its own without losing it. The explicit null is needed because a moved-from
        // std::function has an unspecified state. With nothing pending the answer is ignored.
        auto done = std::move(pendingDependencies);
        pendingDependencies = nullptr;
        if (done)
            done(status);
    }
    /// Answers the pending fetch (the values arrive only with a completed one).
    void AnswerFetch(TaskOutcome outcome, std::map<std::string, std::string> values = {})
    {
        // Any other outcome ignores the given values and keeps the earlier ones. A completed fetch
        // without values empties the map, and the next Activate then clears the active values too.
        if (outcome == TaskOutcome::Completed)
            fetched = std::move(values);
        auto done = std::move(pendingFetch);
        pendingFetch = nullptr;
        if (done)
            done(outcome);
    }

    bool appThrows = false;
    std::vector<std::string> calls;
    std::vector<std::string> exceptions;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    std::function<void(DependencyStatus)> pendingDependencies;
    std::function<void(TaskOutcome)> pendingFetch;
};

/// Recording stand-ins of every SDK, installed through the seam (after the World, which resets it).
struct InstalledSdks
{
    // The default member initialisers below run before this body, so the pointers are already
    // filled when they are installed.
    InstalledSdks()
    {
        engine::ServiceSdks::Install(facebook);
        engine::ServiceSdks::Install(appsFlyer);
        engine::ServiceSdks::Install(firebase);
        engine::ServiceSdks::Install(appMetrica);
        engine::ServiceSdks::Install(amplitude);
        engine::ServiceSdks::Install(gameAnalytics);
        engine::ServiceSdks::Install(remoteConfig);
    }
    ~InstalledSdks() { engine::ServiceSdks::ResetForTests(); }
    // A copy would reset the shared seam when it is destroyed, while the first object still counts
    // on its SDKs being installed.
    InstalledSdks(const InstalledSdks&) = delete;
    InstalledSdks& operator=(const InstalledSdks&) = delete;

    // Lets a test drop the calls made during set-up. The remote configuration is not included; its
    // calls list stays as it is.
    void ClearCalls()
    {
        facebook->ClearCalls();
        appsFlyer->ClearCalls();
        firebase->ClearCalls();
        appMetrica->ClearCalls();
        amplitude->ClearCalls();
        gameAnalytics->ClearCalls();
    }

    std::shared_ptr<engine::DesktopFacebookSdk> facebook = std::make_shared<engine::DesktopFacebookSdk>();
    std::shared_ptr<engine::DesktopAppsFlyerSdk> appsFlyer = std::make_shared<engine::DesktopAppsFlyerSdk>();
    std::shared_ptr<engine::DesktopFirebaseAnalyticsSdk> firebase =
        std::make_shared<engine::DesktopFirebaseAnalyticsSdk>();
    std::shared_ptr<engine::DesktopAppMetricaSdk> appMetrica =
        std::make_shared<engine::DesktopAppMetricaSdk>();
    std::shared_ptr<engine::DesktopAmplitudeSdk> amplitude = std::make_shared<engine::DesktopAmplitudeSdk>();
    std::shared_ptr<engine::DesktopGameAnalyticsSdk> gameAnalytics =
        std::make_shared<engine::DesktopGameAnalyticsSdk>();
    std::shared_ptr<ScriptedRemoteConfig> remoteConfig = std::make_shared<ScriptedRemoteConfig>();
};

} // namespace servicestest
