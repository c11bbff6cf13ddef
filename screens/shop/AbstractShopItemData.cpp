#include "screens/shop/AbstractShopItemData.h"

#include "core/save/DataStoreAge.h"

namespace
{
std::string UnlockKey(const std::string& id)
{
    return "ItemUnlocked" + id;
}
} // namespace

bool AbstractShopItemData::Unlocked() const
{
    if (dynamic_cast<const FreeCost*>(cost.Get()))
        return true;
    return DataStoreAge::GetData<bool>(UnlockKey(Id()), false);
}

void AbstractShopItemData::Unlock()
{
    DataStoreAge::SetData(UnlockKey(Id()), true);
}

void AbstractShopItemData::RegisterFields(engine::TypeBuilder<AbstractShopItemData>& t)
{
    t.Field("cost", &AbstractShopItemData::cost);
}
