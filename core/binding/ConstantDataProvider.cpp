/*
 * Answers the data type by looking up an empty class in the registry.
 */
#include "core/binding/ConstantDataProvider.h"

#include "engine/content/TypeRegistry.h"

const engine::TypeInfo* ConstantDataProvider::GetDataType() const
{
    return engine::TypeRegistry::TypeOf<Constants>();
}
