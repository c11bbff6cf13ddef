#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

/// The options of the remote-configuration manager.
class FirebaseConfig : public engine::Asset
{
  public:
    static void RegisterFields(engine::TypeBuilder<FirebaseConfig>& t);

    /// The preference key of the stored remote defaults.
    static constexpr const char* DefaultConfigsKey = "firebase_default_config";
    /// The remote key of the player's A/B group.
    static constexpr const char* GroupIdKey = "group_id";

    /// False: nothing is fetched and nothing is overlaid.
    bool IsRemoteConfigEnable() const { return m_isRemoteConfigEnable; }

    bool m_isRemoteConfigEnable = true;
};
