#include "screens/shop/BaseShopManager.h"

std::vector<AbstractShopItemData*> BaseShopManager::GetAllDataNeedOpenByProgress() const
{
    std::vector<AbstractShopItemData*> items;
    // GetAllGeneralData can contain null entries, so item is tested first; an item without a cost
    // fails the cast and is left out.
    for (AbstractShopItemData* item : GetAllGeneralData())
        if (item && !item->Unlocked() && dynamic_cast<ProgressCost*>(item->Cost()))
            items.push_back(item);
    return items;
}
