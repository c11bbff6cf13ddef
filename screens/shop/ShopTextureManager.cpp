/*
 * Answers whether the paper shop still has something to unlock, and binds its item list.
 */
#include "screens/shop/ShopTextureManager.h"

bool ShopTextureManager::HaveLockedItem() const
{
    // Empty entries are skipped, so an empty list gives false.
    for (const auto& item : allData)
        if (item && !item->Unlocked())
            return true;
    return false;
}

void ShopTextureManager::RegisterFields(engine::TypeBuilder<ShopTextureManager>& t)
{
    t.Field("allData", &ShopTextureManager::allData);
}
