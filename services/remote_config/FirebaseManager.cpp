/*
 * Carries remote values from the service to the loaded assets and keeps their texts for the next
 * start. The work is split over callbacks, which pass their results on through m_isReady,
 * m_isFetched and m_isFetchTried; a waiter watches the last of these and then calls UpdateConfigs.
 * m_defaultConfigs is filled from the preferences in OnStart, changed in memory by SetDefaultValue
 * and written back by UpdateConfigs, so OnStart has to run before the overlay. Failures of the
 * service's default application and of the stored JSON are caught and logged here.
 */
#include "services/remote_config/FirebaseManager.h"

#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Preferences.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/ServiceSdks.h"
#include "engine/serialization/JsonCodec.h"
#include "engine/serialization/JsonValue.h"
#include "services/analytics/Analytics.h"
#include "services/remote_config/ConfigMapper.h"
#include "services/remote_config/FirebaseExtensions.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/remote_config/RemoteConfigExtensions.h"

#include <exception>

using Quenda::Core::RemoteConfigs::Extensions::RemoteConfigExtensions;

namespace
{
// A function-local static is built on first use, so the reference is ready whichever caller comes
// first.
engine::Ref<FirebaseManager>& Current()
{
    static engine::Ref<FirebaseManager> current;
    return current;
}
} // namespace

void FirebaseManager::RegisterFields(engine::TypeBuilder<FirebaseManager>& t)
{
    t.Field("m_firebaseOptions", &FirebaseManager::m_firebaseOptions);
    t.Property("IsReady", &FirebaseManager::IsReady);
    t.Property("GroupID", &FirebaseManager::GroupID);
    t.Property("IsRemoteConfigEnable", &FirebaseManager::IsRemoteConfigEnable);
}

FirebaseManager* FirebaseManager::Instance()
{
    return Current().Get();
}

void FirebaseManager::OnCreate()
{
    Current() = engine::Ref<FirebaseManager>(this);
    engine::SceneObject::KeepAcrossLoads(GetSceneObject());
}

void FirebaseManager::OnStart()
{
    LoadDefaults();
}

void FirebaseManager::OnDestroy()
{
    // An earlier copy may be destroyed after a later one has taken its place; clearing without
    // this check would leave Instance null while the later manager still lives.
    if (Current().Get() == this)
        Current() = {};
}

bool FirebaseManager::IsRemoteConfigEnable() const
{
    return m_firebaseOptions && m_firebaseOptions->IsRemoteConfigEnable();
}

std::string FirebaseManager::GroupID() const
{
    return m_isReady ? GetConfig(FirebaseConfig::GroupIdKey) : std::string();
}

// Replaces the defaults in memory with the stored ones, all or nothing: unreadable JSON, a root
// that is not an object or a single member that is not a text leaves the map empty. A stored
// {"a":"1","b":2} gives no defaults at all, not just "a".
void FirebaseManager::LoadDefaults()
{
    m_defaultConfigs.clear();
    const std::string text = engine::Preferences::GetString(FirebaseConfig::DefaultConfigsKey);
    // Nothing has been stored yet, which is normal before the first save, so no error is logged.
    if (text.empty())
        return;
    engine::JsonValue root;
    try
    {
        root = engine::JsonCodec::FromText(text);
    }
    catch (const std::exception& e)
    {
        engine::Console::LogError(std::string("FirebaseManager: the stored remote defaults are not JSON (") +
                                  e.what() + "); starting from none");
        return;
    }
    if (root.GetKind() != engine::JsonValue::Kind::Object)
    {
        engine::Console::LogError(
            "FirebaseManager: the stored remote defaults are not a JSON object; starting "
            "from none");
        return;
    }
    for (const auto& [key, value] : root.Members())
    {
        if (value.GetKind() != engine::JsonValue::Kind::String)
        {
            engine::Console::LogError(
                "FirebaseManager: the stored remote defaults hold a value that is not a "
                "text; starting from none");
            m_defaultConfigs.clear();
            return;
        }
        m_defaultConfigs[key] = value.AsString();
    }
}

// Writes the whole map as one flat JSON object of texts, the shape LoadDefaults accepts. A failure
// is logged and goes no further, so UpdateConfigs still raises its event afterwards.
void FirebaseManager::SaveDefaults()
{
    engine::JsonValue root = engine::JsonValue::Object();
    for (const auto& [key, value] : m_defaultConfigs)
        root.Set(key, engine::JsonValue::String(value));
    try
    {
        engine::Preferences::SetString(FirebaseConfig::DefaultConfigsKey,
                                       engine::JsonCodec::ToText(root, -1));
        engine::Preferences::Save();
    }
    catch (const std::exception& e)
    {
        engine::Console::LogError(std::string("FirebaseManager: the remote defaults were not stored: ") +
                                  e.what());
    }
}

// The service may answer after this component is gone, so each callback captures a Ref and stops
// when it is empty. onInitialized runs before the token request, and the fetch starts when that
// request ends, whatever its outcome.
void FirebaseManager::CheckAndFixDependencies(std::function<void()> onInitialized)
{
    engine::Ref<FirebaseManager> self(this);
    engine::ServiceSdks::RemoteConfig().CheckAndFixDependenciesAsync(
        [self,
         onInitialized = std::move(onInitialized)](engine::IRemoteConfigService::DependencyStatus status)
        {
            FirebaseManager* manager = self.Get();
            if (!manager)
                return;
            if (status != engine::IRemoteConfigService::DependencyStatus::Available)
            {
                engine::Console::LogWarning(std::string("Could not resolve all Firebase dependencies: ") +
                                            engine::IRemoteConfigService::StatusName(status));
                manager->m_isReady = false;
                return;
            }
            manager->m_isReady = true;
            try
            {
                manager->m_firebaseApp = engine::ServiceSdks::RemoteConfig().DefaultApp();
            }
            catch (const std::exception& e)
            {
                engine::Console::LogException(e);
                engine::Console::LogError("Error occured while try get FirebaseApp. See console for details");
                manager->m_isReady = false;
                // Ends a running wait at once instead of at its time-out. m_isFetched is left as
                // it was, so on a first attempt it is still false and the overlay counts as timed
                // out.
                manager->m_isFetchTried.SetValue(true);
                return;
            }
            if (onInitialized)
                onInitialized();
            engine::ServiceSdks::RemoteConfig().GetTokenAsync(
                [self](engine::IRemoteConfigService::TaskOutcome, const std::string&)
                {
                    // The token is asked for its side effect on the service; its value is not used.
                    if (FirebaseManager* m = self.Get(); m && m->IsRemoteConfigEnable())
                        m->Fetch();
                });
        });
}

void FirebaseManager::Fetch()
{
    engine::Ref<FirebaseManager> self(this);
    engine::ServiceSdks::RemoteConfig().FetchAsync(
        0.0,
        [self](engine::IRemoteConfigService::TaskOutcome outcome)
        {
            FirebaseManager* manager = self.Get();
            if (!manager)
                return;
            // Activation comes before the flags because setting m_isFetchTried can run the
            // waiter's overlay inside that very call. m_isFetched is set first for the same
            // reason: the waiter reads it to choose isTimeOut, and in the other order a good first
            // fetch would be reported as a time-out.
            engine::ServiceSdks::RemoteConfig().Activate();
            manager->m_isFetched.SetValue(outcome != engine::IRemoteConfigService::TaskOutcome::Faulted);
            manager->m_isFetchTried.SetValue(true);
        });
}

std::string FirebaseManager::GetConfig(const std::string& key) const
{
    return engine::ServiceSdks::RemoteConfig().GetValue(key);
}

std::string FirebaseManager::GetDefaultConfig(const std::string& key) const
{
    const auto found = m_defaultConfigs.find(key);
    return found == m_defaultConfigs.end() ? std::string() : found->second;
}

// Changes memory only; the text reaches the preferences with the next SaveDefaults.
void FirebaseManager::SetDefaultValue(const std::string& key, const std::string& text)
{
    m_defaultConfigs[key] = text;
}

void FirebaseManager::HandleRemoteConfigIssue(const std::string& parameterName,
                                              const std::string& receivedValue,
                                              const std::string& appliedValue)
{
    // Without a subscriber the issue is dropped, not queued, and the map is not built.
    if (EventOnConfigIssue.Count() == 0)
        return;
    const ConfigIssue issue{{"parameter_name", parameterName},
                            {"received_value", receivedValue},
                            {"applied_value", appliedValue}};
    EventOnConfigIssue.Raise(issue);
}

// With the switch off nothing happens, and EventOnConfigUpdated is not raised either. Otherwise
// the assets are all mapped before the defaults are saved and the event goes out, so its listeners
// meet finished assets.
void FirebaseManager::UpdateConfigs(bool isTimeOut)
{
    if (!IsRemoteConfigEnable())
        return;
    for (Quenda::Core::RemoteConfigs::RemoteConfig* asset : FirebaseExtensions::GetAllRemoteConfigs())
    {
        ConfigMapper::SetRemappedData(*asset);
        std::string values;
        // Read back from the asset after mapping, so the log shows what it really holds, for
        // example "lives = 3, speed = 1.5".
        for (const auto& [key, json] : RemoteConfigExtensions::GetRemappedData(*asset))
            values += (values.empty() ? "" : ", ") + key + " = " + json;
        engine::Console::Log("FirebaseManager: " + asset->Name() + " holds " + values);
    }
    SaveDefaults();
    EventOnConfigUpdated.Raise(isTimeOut);
    const std::string group = GroupID();
    // The group is also empty when the service is not ready, and then no segment is reported.
    if (!group.empty())
        Analytics::LogEvent(Analytics::DefaultAdFlags, "ab_segment", std::nullopt, {{"name", group}});
}
