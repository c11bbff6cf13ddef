/*
 * Answers which progress items are still locked; both queries pass over empty references, so a
 * list with nothing but those, or no entries, has no locked items.
 */
#include "screens/progress/ProgressItemsConfig.h"

bool ProgressItemsConfig::HasLockedItems() const
{
    for (const auto& item : m_shopItems)
        if (item && !item->Unlocked())
            return true;
    return false;
}

std::vector<AbstractShopItemData*> ProgressItemsConfig::GetLockedItems() const
{
    std::vector<AbstractShopItemData*> locked;
    for (const auto& item : m_shopItems)
        if (item && !item->Unlocked())
            locked.push_back(item.Get());
    return locked;
}

void ProgressItemsConfig::RegisterFields(engine::TypeBuilder<ProgressItemsConfig>& t)
{
    t.Field("m_shopItems", &ProgressItemsConfig::m_shopItems);
}
