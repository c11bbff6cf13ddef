#include "game/GameTypes.h"

#include "core/CoreTypes.h"
#include "core/binding/DataInterfaceTypes.h"
#include "core/locator/SceneServiceTypes.h"
#include "core/save/SaveTypes.h"
#include "core/sound/MediaTypes.h"
#include "crafting/CraftingTypes.h"
#include "economy/EconomyTypes.h"
#include "screens/ScreensTypes.h"
#include "screens/shop/ShopTypes.h"

namespace game
{
void RegisterGameTypes()
{
    core::RegisterCoreTypes();
    core::RegisterDataInterfaceTypes();
    core::RegisterSceneServiceTypes();
    crafting::RegisterCraftingTypes();
    screens::RegisterScreensTypes();
    RegisterSaveTypes();
    RegisterMediaTypes();
    Velmar::RegisterEconomyTypes();
    screens::RegisterShopTypes();
}
} // namespace game
