/*
 * Gives the hammer shop's progress-priced items their concrete type and binds its inherited item
 * list.
 */
#include "screens/shop/ShopHammerManager.h"

std::vector<HammerData*> ShopHammerManager::GetAllHammerDataNeedOpenByProgress() const
{
    std::vector<HammerData*> hammers;
    // The cast is unchecked: it relies on this shop holding only HammerData.
    for (AbstractShopItemData* item : GetAllDataNeedOpenByProgress())
        hammers.push_back(static_cast<HammerData*>(item));
    return hammers;
}

void ShopHammerManager::RegisterFields(engine::TypeBuilder<ShopHammerManager>& t)
{
    t.Field("allData", &ShopHammerManager::allData);
}
