#include "screens/shop/ShopTypes.h"

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "screens/progress/ProgressItemsConfig.h"
#include "screens/shop/ShopColorManager.h"
#include "screens/shop/ShopHammerManager.h"
#include "screens/shop/ShopPatternManager.h"
#include "screens/shop/ShopTextureManager.h"
#include "services/ads/Mediation.h"

namespace screens
{
void RegisterShopTypes()
{
    using engine::Asset;
    using engine::TypeRegistry;

    TypeRegistry::RegisterEnum<Mediation::VideoHandler::Type>("Mediation.VideoHandler.Type",
                                                              Mediation::VideoHandler::Members());

    TypeRegistry::Register<AbstractCost, Asset>("AbstractCost");
    TypeRegistry::Register<FreeCost, AbstractCost>("FreeCost");
    TypeRegistry::Register<GoldCost, AbstractCost>("GoldCost");
    TypeRegistry::Register<AdsCost, AbstractCost>("AdsCost");
    TypeRegistry::Register<GiftCost, AbstractCost>("GiftCost");
    TypeRegistry::Register<ChestCost, AbstractCost>("ChestCost");
    TypeRegistry::Register<ProgressCost, AbstractCost>("ProgressCost");
    TypeRegistry::Register<InstagrammCost, AbstractCost>("InstagrammCost");

    TypeRegistry::Register<AbstractShopItemData, Asset>("AbstractShopItemData");
    TypeRegistry::Register<HammerData, AbstractShopItemData>("HammerData");
    TypeRegistry::Register<TextureData, AbstractShopItemData>("TextureData");
    TypeRegistry::Register<ColorData, AbstractShopItemData>("ColorData");
    TypeRegistry::Register<PatternData, AbstractShopItemData>("PatternData");
    TypeRegistry::Register<ProgressItemsConfig, Asset>("ProgressItemsConfig");

    TypeRegistry::Register<BaseShopManager, engine::Component>("BaseShopManager");
    TypeRegistry::Register<ShopHammerManager, BaseShopManager>("ShopHammerManager");
    TypeRegistry::Register<ShopTextureManager, BaseShopManager>("ShopTextureManager");
    TypeRegistry::Register<ShopColorManager, BaseShopManager>("ShopColorManager");
    TypeRegistry::Register<ShopPatternManager, BaseShopManager>("ShopPatternManager");
}
} // namespace screens
