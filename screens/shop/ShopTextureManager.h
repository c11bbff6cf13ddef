#pragma once

#include "engine/content/TypeBuilder.h"
#include "screens/shop/AbstractShopManager.h"
#include "screens/shop/TextureData.h"

/// The paper texture shop.
class ShopTextureManager : public AbstractShopManager<TextureData>
{
  public:
    std::string ShopId() const override { return "ShopTextureManager"; }
    /// True when an item is not unlocked.
    bool HaveLockedItem() const;

    static void RegisterFields(engine::TypeBuilder<ShopTextureManager>& t);
};
