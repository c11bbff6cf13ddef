/*
 * Overlays remote values on an asset's marked fields and keeps the stored defaults in line with
 * the result. Whichever value a field ends up with is written back as its default, so a later
 * start without a usable remote value can fall back on it.
 */
#include "services/remote_config/ConfigMapper.h"

#include "services/remote_config/FirebaseManager.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/remote_config/RemoteConfigExtensions.h"

#include "engine/content/TypeRegistry.h"

using Quenda::Core::RemoteConfigs::RemoteConfig;
using Quenda::Core::RemoteConfigs::Extensions::RemoteConfigExtensions;

void ConfigMapper::SetRemappedData(RemoteConfig& asset)
{
    FirebaseManager* manager = FirebaseManager::Instance();
    if (!manager || !manager->IsReady())
        return;
    const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(asset);
    if (!type)
        return;
    for (const RemoteConfigExtensions::MarkedField& marked : RemoteConfigExtensions::MarkedFields(*type))
    {
        const std::string& key = marked.marker->Name;
        const std::string remote = manager->GetConfig(key);
        engine::Value parsed;
        // A value of the kind that the field still refuses (a JSON record of another shape) counts as
        // not parsed.
        if (marked.marker->TryParse(remote, parsed) &&
            RemoteConfigExtensions::SetFieldValue(asset, *marked.field, parsed))
        {
            manager->SetDefaultValue(key, remote);
            continue;
        }
        // Say a numeric field holds 10, the remote text is "abc" and the stored default is "7":
        // the field becomes 7, and the issue carries "abc" and "7". With an unusable default it
        // stays 10.
        const std::string stored = manager->GetDefaultConfig(key);
        if (marked.marker->TryParse(stored, parsed))
            RemoteConfigExtensions::SetFieldValue(asset, *marked.field, parsed);
        // Read back from the field, so the text is right whether the default was taken or not.
        const std::string applied = RemoteConfigExtensions::JsonText(
            RemoteConfigExtensions::FieldValue(asset, *marked.field), marked.field->Type());
        manager->SetDefaultValue(key, applied);
        manager->HandleRemoteConfigIssue(key, remote, applied);
    }
}
