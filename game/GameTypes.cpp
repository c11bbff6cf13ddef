/*
 * Runs the type registration of the game's modules as one fixed sequence, and separately makes the
 * start-up connections for translations and the trophy shelf. The first function registers nothing
 * itself, so a new module with its own registration function needs a line in that sequence. The
 * second leaves the type registry to the first, so a program can register the types without also
 * installing the connections.
 */
#include "game/GameTypes.h"

#include "core/CoreTypes.h"
#include "core/binding/DataInterfaceTypes.h"
#include "core/locator/SceneServiceTypes.h"
#include "core/save/SaveTypes.h"
#include "core/sound/MediaTypes.h"
#include "crafting/CraftingTypes.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "economy/EconomyTypes.h"
#include "screens/ScreensTypes.h"
#include "screens/shop/ShopTypes.h"
#include "services/ads/AdsTypes.h"
#include "services/consent/ConsentTypes.h"
#include "services/cross_promo/CrossPromoTypes.h"
#include "services/notifications/NotificationTypes.h"
#include "services/remote_config/RemoteConfigTypes.h"
#include "toolkit/ToolkitTypes.h"

namespace game
{
void RegisterGameTypes()
{
    // First: the consent module owns the names of its types ("GdprRoot", ...).
    GDPR::RegisterConsentTypes();
    services::RegisterRemoteConfigTypes();
    // The toolkit's types come first: game content may hold its components.
    TamselExtra::RegisterToolkitTypes();
    core::RegisterCoreTypes();
    core::RegisterDataInterfaceTypes();
    core::RegisterSceneServiceTypes();
    crafting::RegisterCraftingTypes();
    // Does not cover the shop folder's components, which have their own function further down; the
    // shop popup itself is registered here.
    screens::RegisterScreensTypes();
    RegisterSaveTypes();
    RegisterMediaTypes();
    Velmar::RegisterEconomyTypes();
    screens::RegisterShopTypes();
    ads::RegisterAdsTypes();
    services::RegisterCrossPromoTypes();
    services::RegisterNotificationTypes();
}

void StartUp()
{
    core::ConnectTranslations();
    TrophiesShelfController::ConnectToSave();
}
} // namespace game
