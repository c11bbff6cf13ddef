/*
 * Hands both directions of text access to RemoteConfigExtensions, which finds the marked fields
 * through the object's registered type, so a derived class needs no override.
 */
#include "services/remote_config/RemoteConfig.h"

#include "services/remote_config/RemoteConfigExtensions.h"

namespace Quenda::Core::RemoteConfigs
{

void RemoteConfig::RegisterFields(engine::TypeBuilder<RemoteConfig>&) {}

std::string RemoteConfig::GetConfigJson() const
{
    std::string text;
    // A float field with key "speed" holding 2 gives "speed - 2.0 \n".
    for (const auto& [key, json] : Extensions::RemoteConfigExtensions::GetRemappedData(*this))
        text += key + " - " + json + " \n";
    return text;
}

void RemoteConfig::SetJsonToConfig(const std::string& key, const std::string& text)
{
    Extensions::RemoteConfigExtensions::SetJson(*this, key, text);
}

} // namespace Quenda::Core::RemoteConfigs
