/*
 * Narrows the shared shop template to hammers and adds a typed list of those still to be opened by
 * progress.
 */
#pragma once

#include "engine/content/TypeBuilder.h"
#include "screens/shop/AbstractShopManager.h"
#include "screens/shop/HammerData.h"

/// The hammer shop.
class ShopHammerManager : public AbstractShopManager<HammerData>
{
  public:
    std::string ShopId() const override { return "ShopHammerManager"; }
    /// The locked progress-priced hammers, in order.
    std::vector<HammerData*> GetAllHammerDataNeedOpenByProgress() const;

    // Binds allData here because its item type differs per shop.
    static void RegisterFields(engine::TypeBuilder<ShopHammerManager>& t);
};
