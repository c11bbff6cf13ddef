/*
 * Resolves the provider's type by name in the registry on each call.
 */
#include "core/binding/QualitySettingDataProvider.h"

#include "engine/content/TypeRegistry.h"

const engine::TypeInfo* QualitySettingDataProvider::GetDataType() const
{
    return engine::TypeRegistry::FindType("QualitySettings");
}
