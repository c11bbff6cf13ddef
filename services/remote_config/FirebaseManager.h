#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/remote_config/FirebaseConfig.h"
#include "services/remote_config/ObservableBool.h"

#include <functional>
#include <map>
#include <string>

/// The only gate to the remote-configuration service, kept across loads (a later copy replaces an
/// earlier one as Instance). The fetch chain starts when the service's analytics client asks for it on
/// the privacy-policy notice: dependency check, default application, identifier token, fetch and
/// activation. The overlay runs once per start, from the start-up waiter (UpdateConfigs), and keeps the
/// applied values as stored defaults under "firebase_default_config" for the next start.
class FirebaseManager : public engine::Component
{
  public:
    using ConfigIssue = std::map<std::string, std::string>;

    static void RegisterFields(engine::TypeBuilder<FirebaseManager>& t);

    /// The current manager; null when none lives.
    static FirebaseManager* Instance();

    /// Raised once after the overlay with isTimeOut.
    engine::MulticastEvent<bool> EventOnConfigUpdated;
    /// Raised for every field that did not take its remote value, with "parameter_name",
    /// "received_value" and "applied_value".
    engine::MulticastEvent<const ConfigIssue&> EventOnConfigIssue;

    engine::Ref<FirebaseConfig> m_firebaseOptions;
    /// The stored remote defaults in memory: key to last applied text.
    std::map<std::string, std::string> m_defaultConfigs;

    /// The service's dependencies are available and its default application was obtained.
    bool IsReady() const { return m_isReady; }
    /// The last fetch ended without a fault (a cancelled one counts as fetched).
    ObservableBool& IsFetched() { return m_isFetched; }
    /// A fetch has ended, or the service failed so that waiting is pointless.
    ObservableBool& IsFetchTried() { return m_isFetchTried; }
    /// The service's "group_id" while ready, else empty.
    std::string GroupID() const;
    /// The default application's handle, once obtained.
    const std::string& FirebaseApp() const { return m_firebaseApp; }
    /// The options' switch (false without options).
    bool IsRemoteConfigEnable() const;

    /// Starts the fetch chain; onInitialized runs once the service is ready.
    void CheckAndFixDependencies(std::function<void()> onInitialized);
    /// The service's current value of a key (empty: none).
    std::string GetConfig(const std::string& key) const;
    /// The stored default of a key (empty: none).
    std::string GetDefaultConfig(const std::string& key) const;
    void SetDefaultValue(const std::string& key, const std::string& text);
    /// Raises EventOnConfigIssue with the three values.
    void HandleRemoteConfigIssue(const std::string& parameterName, const std::string& receivedValue,
                                 const std::string& appliedValue);
    /// The overlay on every loaded remote-configurable asset, the stored defaults saved, the outcome
    /// event raised and, with a group, "ab_segment" sent.
    void UpdateConfigs(bool isTimeOut);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void LoadDefaults();
    void SaveDefaults();
    void Fetch();

    bool m_isReady = false;
    ObservableBool m_isFetched;
    ObservableBool m_isFetchTried;
    std::string m_firebaseApp;
};
