#pragma once

#include "engine/object/Component.h"
#include "screens/shop/AbstractShopItemData.h"

#include <vector>

/// The base through which any of the four shops is addressed.
class BaseShopManager : public engine::Component
{
  public:
    /// Makes an item of this shop's kind the current one.
    virtual void SelectItem(AbstractShopItemData* item) = 0;
    /// The shop's items in display order.
    virtual std::vector<AbstractShopItemData*> GetAllGeneralData() const = 0;
    /// A new list of the items, in order, that are locked and priced by progress.
    std::vector<AbstractShopItemData*> GetAllDataNeedOpenByProgress() const;
};
