/*
 * Enters the module's assets and components in the type registry, each with its base class and the
 * text name it is registered under. RemoteConfigExtensions relies on such entries, since it finds
 * an asset's fields through its registered type.
 */
#include "services/remote_config/RemoteConfigTypes.h"

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"
#include "services/remote_config/FirebaseConfig.h"
#include "services/remote_config/FirebaseEventsHandler.h"
#include "services/remote_config/FirebaseManager.h"
#include "services/remote_config/RemoteConfig.h"

namespace services
{

void RegisterRemoteConfigTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<Quenda::Core::RemoteConfigs::RemoteConfig, engine::Asset>("RemoteConfig");
    TypeRegistry::Register<FirebaseConfig, engine::Asset>("FirebaseConfig");
    TypeRegistry::Register<FirebaseManager, engine::Component>("FirebaseManager");
    TypeRegistry::Register<FirebaseEventsHandler, engine::Component>("FirebaseEventsHandler");
}

} // namespace services
