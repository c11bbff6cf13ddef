/*
 * Looks up the loaded RemoteConfig assets by type, so the overlay needs no hand-kept list.
 */
#include "services/remote_config/FirebaseExtensions.h"

#include "engine/content/Resources.h"
#include "services/remote_config/RemoteConfig.h"

std::vector<Quenda::Core::RemoteConfigs::RemoteConfig*> FirebaseExtensions::GetAllRemoteConfigs()
{
    return engine::Resources::FindObjectsOfTypeAll<Quenda::Core::RemoteConfigs::RemoteConfig>();
}
