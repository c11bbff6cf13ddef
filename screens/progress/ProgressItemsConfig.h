#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "screens/shop/AbstractShopItemData.h"

#include <vector>

/// The shop items earned by level progress, in order; each has a progress price.
class ProgressItemsConfig : public engine::Asset
{
  public:
    using Items = std::vector<engine::Ref<AbstractShopItemData>>;

    const Items& ShopItems() const { return m_shopItems; }
    /// True when an item of the list is not unlocked.
    bool HasLockedItems() const;
    /// A new list of the items that are not unlocked, in list order.
    std::vector<AbstractShopItemData*> GetLockedItems() const;

    static void RegisterFields(engine::TypeBuilder<ProgressItemsConfig>& t);

    Items m_shopItems;
};
