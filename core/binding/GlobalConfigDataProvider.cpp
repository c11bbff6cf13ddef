/*
 * Hands out the global configuration as a reference by instance id; its type is available even
 * when no instance exists.
 */
#include "core/binding/GlobalConfigDataProvider.h"

#include "core/config/GlobalConfig.h"
#include "engine/content/TypeRegistry.h"

const engine::TypeInfo* GlobalConfigDataProvider::GetDataType() const
{
    return engine::TypeRegistry::TypeOf<GlobalConfig>();
}

engine::Value GlobalConfigDataProvider::GetData() const
{
    const GlobalConfig* config = GlobalConfig::Instance();
    return config ? engine::Value::Reference(config->InstanceId()) : engine::Value();
}
