#include "core/binding/ScriptDataProvider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"

void ScriptDataProvider::RegisterFields(engine::TypeBuilder<ScriptDataProvider>& t)
{
    t.Field("type", &ScriptDataProvider::type);
}

const engine::TypeInfo* ScriptDataProvider::GetDataType() const
{
    // One registry holds the game's and the engine's types, so the two lookups are one.
    return engine::TypeRegistry::FindType(type);
}
