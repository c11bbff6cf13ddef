/*
 * Enters the types of the scene services into the engine's type registry under text names,
 * together with their base types where one is given. Configuration and shop data come first, then
 * the service components, then the screen and crafting components that the locator's fields refer
 * to. A base that is itself registered here comes before the types derived from it. The last step
 * installs the start-up hooks of the global configuration.
 */
#include "core/locator/SceneServiceTypes.h"

#include "core/config/AdsConfig.h"
#include "core/config/ChestConfig.h"
#include "core/config/ChestRoomConfig.h"
#include "core/config/ConfigManager.h"
#include "core/config/GlobalConfig.h"
#include "core/config/Keys.h"
#include "core/config/Levelable.h"
#include "core/config/ResultMark.h"
#include "core/device/CameraAspectComponent.h"
#include "core/device/CameraScale.h"
#include "core/device/CanvasSafeArea.h"
#include "core/device/DeviceHandler.h"
#include "core/device/DynamicCanvas.h"
#include "core/device/iPhoneX.h"
#include "core/locator/CurrentCameraView.h"
#include "core/locator/DESTROYER.h"
#include "core/locator/Globals.h"
#include "core/locator/InstancedObjectsDestroyer.h"
#include "core/locator/SelfDestroyer.h"
#include "core/pool/ObjPooler.h"
#include "core/pool/Pooler.h"
#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/Component.h"
#include "screens/layout/Padinator.h"
#include "screens/menu/PopupNav.h"
#include "screens/shop/ColorData.h"
#include "screens/shop/HammerData.h"
#include "screens/shop/PatternData.h"
#include "screens/shop/ShopConfig.h"
#include "screens/shop/TextureData.h"

namespace core
{

void RegisterSceneServiceTypes()
{
    using engine::Asset;
    using engine::Component;
    using engine::TypeRegistry;

    // These five are registered without a base type, unlike the assets and components below.
    TypeRegistry::Register<ResultMark>("ResultMark");
    TypeRegistry::Register<ChestConfig>("ChestConfig");
    TypeRegistry::Register<ChestRoomConfig>("ChestRoomConfig");
    TypeRegistry::Register<ShopConfig>("ShopConfig");
    // A nested type is written with a dot in its registered name where C++ has a double colon.
    TypeRegistry::Register<Padinator::ConditionInfo>("Padinator.ConditionInfo");

    // The base here is the remote configuration class, which this function does not register
    // itself.
    TypeRegistry::Register<AdsConfig, Quenda::Core::RemoteConfigs::RemoteConfig>("AdsConfig");
    TypeRegistry::Register<GlobalConfig, Asset>("GlobalConfig");
    TypeRegistry::Register<Keys, Asset>("Keys");
    TypeRegistry::Register<Levelable, Asset>("Levelable");
    TypeRegistry::Register<LevelsConfig, Asset>("LevelsConfig");
    TypeRegistry::Register<TestAreasConfig, Asset>("TestAreasConfig");
    // The abstract cost precedes its two kinds. Globals accepts a locked item as a progress item
    // when its cost is a ProgressCost; a FreeCost makes it skip the item with an error line.
    TypeRegistry::Register<AbstractCost, Asset>("AbstractCost");
    TypeRegistry::Register<FreeCost, AbstractCost>("FreeCost");
    TypeRegistry::Register<ProgressCost, AbstractCost>("ProgressCost");
    // The four item kinds below match the cases of Globals::GetShopManagerForData. A further kind
    // needs a registration here and a case there, and its shop needs a place in
    // Globals::GetAllShops.
    TypeRegistry::Register<AbstractShopItemData, Asset>("AbstractShopItemData");
    TypeRegistry::Register<HammerData, AbstractShopItemData>("HammerData");
    TypeRegistry::Register<TextureData, AbstractShopItemData>("TextureData");
    TypeRegistry::Register<ColorData, AbstractShopItemData>("ColorData");
    TypeRegistry::Register<PatternData, AbstractShopItemData>("PatternData");
    TypeRegistry::Register<ProgressItemsConfig, Asset>("ProgressItemsConfig");

    // From here on the types are components. The locator comes first, although the types of many
    // of its fields are registered further down.
    TypeRegistry::Register<Globals, Component>("Globals");
    TypeRegistry::Register<CurrentCameraView, Component>("CurrentCameraView");
    TypeRegistry::Register<SelfDestroyer, Component>("SelfDestroyer");
    TypeRegistry::Register<DESTROYER, Component>("DESTROYER");
    TypeRegistry::Register<InstancedObjectsDestroyer, Component>("InstancedObjectsDestroyer");
    TypeRegistry::Register<ConfigManager, Component>("ConfigManager");
    TypeRegistry::Register<ObjPooler, Component>("ObjPooler");
    TypeRegistry::Register<Pooler, Component>("Pooler");
    TypeRegistry::Register<CanvasSafeArea, Component>("CanvasSafeArea");
    TypeRegistry::Register<CameraScale, Component>("CameraScale");
    TypeRegistry::Register<CameraAspectComponent, Component>("CameraAspectComponent");
    TypeRegistry::Register<DynamicCanvas, Component>("DynamicCanvas");
    TypeRegistry::Register<DeviceHandler, Component>("DeviceHandler");
    TypeRegistry::Register<iPhoneX, Component>("iPhoneX");

    // The types the locator names; their own modules fill them in and register them again (a no-op).
    TypeRegistry::Register<Popup, Component>("Popup");
    TypeRegistry::Register<PopupManager, Component>("PopupManager");
    // Globals looks this popup up at creation to hide its step progress view, which is why
    // StepProgressView is listed although no locator field has that type.
    TypeRegistry::Register<PopupNav, Popup>("PopupNav");
    TypeRegistry::Register<StepProgressView, Component>("StepProgressView");
    TypeRegistry::Register<Padinator, Component>("Padinator");
    TypeRegistry::Register<NotificationView, Component>("NotificationView");
    // The locator's fields use the four concrete shop types, while its lookup methods hand them
    // out as this shared base.
    TypeRegistry::Register<BaseShopManager, Component>("BaseShopManager");
    TypeRegistry::Register<ShopHammerManager, BaseShopManager>("ShopHammerManager");
    TypeRegistry::Register<ShopTextureManager, BaseShopManager>("ShopTextureManager");
    TypeRegistry::Register<ShopColorManager, BaseShopManager>("ShopColorManager");
    TypeRegistry::Register<ShopPatternManager, BaseShopManager>("ShopPatternManager");
    TypeRegistry::Register<ModelController, Component>("ModelController");
    TypeRegistry::Register<PaperView, Component>("PaperView");
    TypeRegistry::Register<PaperPeelView, Component>("PaperPeelView");
    TypeRegistry::Register<PreviewArea, Component>("PreviewArea");
    TypeRegistry::Register<OutlineView, Component>("OutlineView");
    TypeRegistry::Register<ControlPointView, Component>("ControlPointView");
    TypeRegistry::Register<GameManager, Component>("GameManager");
    TypeRegistry::Register<GameViewCamera, Component>("GameViewCamera");
    TypeRegistry::Register<GlowView, Component>("GlowView");
    // Two locator fields, hammerView and sandPaper, share this type; the spray has its own type
    // derived from it.
    TypeRegistry::Register<ToolView, Component>("ToolView");
    TypeRegistry::Register<SprayView, ToolView>("SprayView");
    // This is the type of the locator's previewAreaManager field; its previewArea field has the
    // separate type PreviewArea.
    TypeRegistry::Register<TestAreaManager, Component>("TestAreaManager");
    TypeRegistry::Register<TrophiesShelfController, Component>("TrophiesShelfController");

    // Runs after all registrations above, so GlobalConfig is already registered when its hooks are
    // installed.
    GlobalConfig::InstallStartupHooks();
}

} // namespace core
