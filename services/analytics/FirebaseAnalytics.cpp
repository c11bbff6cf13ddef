/*
 * Sends events to Firebase Analytics under normalised names and takes its readiness from
 * FirebaseManager, which may be absent. Acceptance of the policy asks the manager to check its
 * dependencies; the callback passes the stored choice back through OnShareAnalyticsDataValueSet,
 * which touches the SDK only when the manager is ready.
 */
#include "services/analytics/FirebaseAnalytics.h"

#include "engine/core/Console.h"
#include "engine/sdk/FirebaseAnalyticsSdk.h"
#include "engine/sdk/SdkRecorder.h"
#include "engine/sdk/ServiceSdks.h"
#include "services/remote_config/FirebaseManager.h"

#include <cctype>

namespace Velmar
{

bool FirebaseAnalytics::Ready() const
{
    const FirebaseManager* manager = FirebaseManager::Instance();
    return manager && manager->IsReady();
}

void FirebaseAnalytics::Initialize(std::function<void()> onComplete)
{
    AbstractAnalytics::Initialize(nullptr);
    engine::SdkRecorder::AfterFrames(4, WhileAlive(std::move(onComplete)));
}

std::string FirebaseAnalytics::ServiceEventName(const std::string& name)
{
    std::string out = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII text can be where char is signed. "Level Start 2" becomes
    // "level_start_2".
    for (char& c : out)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void FirebaseAnalytics::LogEvent(const std::string& name, std::optional<float> value, EventData& data)
{
    const std::string serviceName = ServiceEventName(name);
    engine::IFirebaseAnalyticsSdk& sdk = engine::ServiceSdks::FirebaseAnalytics();
    if (!value && data.empty())
    {
        sdk.LogEvent(serviceName);
        return;
    }
    // The value goes first, as a number with empty text; data entries follow as text with no
    // number. A value of 3 with {"mode", "easy"} gives two parameters.
    std::vector<engine::IFirebaseAnalyticsSdk::Parameter> parameters;
    if (value)
        parameters.push_back(
            {engine::IFirebaseAnalyticsSdk::ParameterValue, static_cast<double>(*value), {}});
    for (const auto& [key, text] : data)
        parameters.push_back({key, std::nullopt, text});
    sdk.LogEvent(serviceName, parameters);
}

void FirebaseAnalytics::OnPrivacyPolicyAccepted()
{
    FirebaseManager* manager = FirebaseManager::Instance();
    if (!manager)
    {
        engine::Console::LogError(
            "FirebaseAnalytics: no FirebaseManager; remote configuration does not start");
        return;
    }
    manager->CheckAndFixDependencies(WhileAlive([this] { OnShareAnalyticsDataValueSet(IsSendAnalytics()); }));
}

void FirebaseAnalytics::OnShareAnalyticsDataValueSet(bool share)
{
    SetIsSendAnalytics(share);
    if (Ready())
        engine::ServiceSdks::FirebaseAnalytics().SetAnalyticsCollectionEnabled(share);
}

} // namespace Velmar
