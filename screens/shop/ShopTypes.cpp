/*
 * Enters the shop's enum, assets and components into the type registry under fixed names. Each
 * call pairs a C++ type with the base the registry is to know for it, which can be a more distant
 * one than the C++ base. Within the function a registered base comes before the types that name
 * it, so a new type belongs below its base.
 */
#include "screens/shop/ShopTypes.h"

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "screens/progress/ProgressItemsConfig.h"
#include "screens/shop/AbstractContentView.h"
#include "screens/shop/AbstractItemView.h"
#include "screens/shop/AbstractItemViewDataReference.h"
#include "screens/shop/AbstractShopView.h"
#include "screens/shop/AssignToButtonUnlockRandom.h"
#include "screens/shop/ButtonUnlockRandom.h"
#include "screens/shop/ContentCellView.h"
#include "screens/shop/HammerSkinStoreView.h"
#include "screens/shop/HammerSkinView.h"
#include "screens/shop/ShopCollectStarCellView.h"
#include "screens/shop/ShopColorManager.h"
#include "screens/shop/ShopHammerManager.h"
#include "screens/shop/ShopPatternManager.h"
#include "screens/shop/ShopPatternView.h"
#include "screens/shop/ShopTextureManager.h"
#include "screens/shop/ShopTextureView.h"
#include "services/ads/Mediation.h"

namespace screens
{
void RegisterShopTypes()
{
    using engine::Asset;
    using engine::TypeRegistry;

    // The string is the name the registry knows, with dots in place of the C++ scope marks; the
    // values come from Members().
    TypeRegistry::RegisterEnum<Mediation::VideoHandler::Type>("Mediation.VideoHandler.Type",
                                                              Mediation::VideoHandler::Members());

    // Prices are assets of their own, and each concrete kind names AbstractCost as its base.
    TypeRegistry::Register<AbstractCost, Asset>("AbstractCost");
    TypeRegistry::Register<FreeCost, AbstractCost>("FreeCost");
    TypeRegistry::Register<GoldCost, AbstractCost>("GoldCost");
    TypeRegistry::Register<AdsCost, AbstractCost>("AdsCost");
    TypeRegistry::Register<GiftCost, AbstractCost>("GiftCost");
    TypeRegistry::Register<ChestCost, AbstractCost>("ChestCost");
    TypeRegistry::Register<ProgressCost, AbstractCost>("ProgressCost");
    TypeRegistry::Register<InstagrammCost, AbstractCost>("InstagrammCost");

    // The four item kinds share AbstractShopItemData, so their own RegisterFields bind just what
    // they add, such as TextureData's material.
    TypeRegistry::Register<AbstractShopItemData, Asset>("AbstractShopItemData");
    TypeRegistry::Register<HammerData, AbstractShopItemData>("HammerData");
    TypeRegistry::Register<TextureData, AbstractShopItemData>("TextureData");
    TypeRegistry::Register<ColorData, AbstractShopItemData>("ColorData");
    TypeRegistry::Register<PatternData, AbstractShopItemData>("PatternData");
    TypeRegistry::Register<ProgressItemsConfig, Asset>("ProgressItemsConfig");

    // The managers derive from instances of the AbstractShopManager template, which has no entry
    // here; the registry sees BaseShopManager as their base instead.
    TypeRegistry::Register<BaseShopManager, engine::Component>("BaseShopManager");
    TypeRegistry::Register<ShopHammerManager, BaseShopManager>("ShopHammerManager");
    TypeRegistry::Register<ShopTextureManager, BaseShopManager>("ShopTextureManager");
    TypeRegistry::Register<ShopColorManager, BaseShopManager>("ShopColorManager");
    TypeRegistry::Register<ShopPatternManager, BaseShopManager>("ShopPatternManager");

    using engine::Component;
    TypeRegistry::Register<AbstractItemViewDataReference, Component>("AbstractItemViewDataReference");
    TypeRegistry::Register<BaseAbstractShopItemView, Component>("BaseAbstractShopItemView");
    TypeRegistry::Register<HammerItemView, Component>("HammerItemView");
    TypeRegistry::Register<TextureItemView, Component>("TextureItemView");
    TypeRegistry::Register<ColorItemView, Component>("ColorItemView");
    TypeRegistry::Register<PatternItemView, Component>("PatternItemView");
    // The list views are entered directly under Component although they derive from
    // AbstractShopView. ShopPatternView and ShopTextureView therefore call RegisterBase in their
    // RegisterFields to bind the template's members.
    TypeRegistry::Register<ShopHammerView, Component>("ShopHammerView");
    TypeRegistry::Register<ShopTextureView, Component>("ShopTextureView");
    TypeRegistry::Register<ShopColorView, Component>("ShopColorView");
    TypeRegistry::Register<ShopPatternView, Component>("ShopPatternView");
    // Unlike the list views, the two content views below keep a shared registered base, so it has
    // to stand ahead of them.
    TypeRegistry::Register<BaseContentView, Component>("BaseContentView");
    TypeRegistry::Register<ContentHammerView, BaseContentView>("ContentHammerView");
    TypeRegistry::Register<ContentTextureView, BaseContentView>("ContentTextureView");
    TypeRegistry::Register<ContentCellView, Component>("ContentCellView");
    TypeRegistry::Register<ButtonUnlockRandom, Component>("ButtonUnlockRandom");
    TypeRegistry::Register<AssignToButtonUnlockRandom, Component>("AssignToButtonUnlockRandom");
    // Goes with HammerSkinStoreView, which looks for components of this type among its children.
    TypeRegistry::Register<HammerSkinView, Component>("HammerSkinView");
    TypeRegistry::Register<HammerSkinStoreView, Component>("HammerSkinStoreView");
    TypeRegistry::Register<ShopCollectStarCellView, Component>("ShopCollectStarCellView");
}
} // namespace screens
