/*
 * Binds the name "DataManager" to its class in the type registry.
 */
#include "core/save/SaveTypes.h"

#include "core/save/DataManager.h"
#include "engine/content/TypeRegistry.h"

void RegisterSaveTypes()
{
    engine::TypeRegistry::Register<DataManager>("DataManager");
}
