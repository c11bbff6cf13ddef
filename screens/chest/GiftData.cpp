/*
 * Applies chest prizes to the player's money, replay coins or skins, and collects locked shop
 * items for a caller's price test. Each prize acts when its CallBackOpen runs.
 */
#include "screens/chest/GiftData.h"

#include "core/locator/Globals.h"
#include "core/state/GameData.h"
#include "engine/core/Console.h"

void GoldGift::CallBackOpen()
{
    const auto money = GameData::Money();
    // Adds to the balance: 120 coins and a gift of 50 give 170. A second call would add the gift
    // again, so the caller has to grant once.
    money->SetValue(money->Value() + gold);
}

void ReplayGift::CallBackOpen()
{
    const auto coins = GameData::ReplayCoins();
    coins->SetValue(coins->Value() + replays);
}

void CostumeGift::CallBackOpen()
{
    AbstractShopItemData* item = skin.Get();
    if (!item)
    {
        engine::Console::LogError("CostumeGift: the skin is gone");
        return;
    }
    // Unlocked before it is selected. If no shop is found the error is logged, but the skin stays
    // unlocked.
    item->Unlock();
    Globals* globals = Globals::instance.Get();
    if (BaseShopManager* shop = globals ? globals->GetShopManagerForData(item) : nullptr)
        shop->SelectItem(item);
    else
        engine::Console::LogError("CostumeGift: no shop for " + item->Id());
}

// The predicate must hold a function, as calling an empty std::function throws. Without Globals
// the result is empty.
std::vector<AbstractShopItemData*> LockedShopItems(const std::function<bool(const AbstractCost*)>& priced)
{
    std::vector<AbstractShopItemData*> found;
    Globals* globals = Globals::instance.Get();
    if (!globals)
        return found;
    for (const BaseShopManager* shop : globals->GetAllShops())
    {
        if (!shop)
            continue;
        for (AbstractShopItemData* item : shop->GetAllGeneralData())
            if (item && !item->Unlocked() && priced(item->Cost()))
                found.push_back(item);
    }
    return found;
}
