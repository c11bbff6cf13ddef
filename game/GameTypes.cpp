#include "game/GameTypes.h"

#include "core/CoreTypes.h"
#include "core/binding/DataInterfaceTypes.h"
#include "core/locator/SceneServiceTypes.h"
#include "core/save/SaveTypes.h"
#include "core/sound/MediaTypes.h"
#include "crafting/CraftingTypes.h"
#include "screens/shop/ShopTypes.h"

namespace game
{
void RegisterGameTypes()
{
    core::RegisterCoreTypes();
    core::RegisterDataInterfaceTypes();
    core::RegisterSceneServiceTypes();
    RegisterSaveTypes();
    RegisterMediaTypes();
    screens::RegisterShopTypes();
    crafting::RegisterCraftingTypes();
}
} // namespace game
