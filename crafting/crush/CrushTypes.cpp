/*
 * Makes the crush area's components and cookie meshes known to the engine by name.
 */
#include "crafting/crush/CrushTypes.h"

#include "crafting/crush/CookieMesh.h"
#include "crafting/crush/CrashableObject.h"
#include "crafting/crush/CrushTestArea.h"
#include "crafting/crush/Press.h"
#include "crafting/crush/WishesRoll.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"

namespace crafting
{

void RegisterCrushTypes()
{
    using engine::TypeRegistry;
    // Each call pairs a type with its base; the string is the name it is registered under, so
    // renaming it breaks content that uses the old one.
    TypeRegistry::Register<CrushTestArea, AbstractTestArea>("CrushTestArea");
    TypeRegistry::Register<Press, engine::Component>("Press");
    TypeRegistry::Register<CrashableObject, engine::Component>("CrashableObject");
    TypeRegistry::Register<WishesRoll, engine::Component>("WishesRoll");
    CookieMesh::RegisterGenerators();
}

} // namespace crafting
