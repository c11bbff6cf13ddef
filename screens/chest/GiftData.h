#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "screens/shop/AbstractShopItemData.h"

/// A prize behind one chest-room cell; opening the cell grants it.
class GiftData
{
  public:
    virtual ~GiftData() = default;
    /// Grants the prize.
    virtual void CallBackOpen() = 0;

    engine::Ref<engine::Sprite> avatar;
};

/// Coins.
class GoldGift : public GiftData
{
  public:
    void CallBackOpen() override;
    double gold = 0.0;
};

/// Replay coins.
class ReplayGift : public GiftData
{
  public:
    void CallBackOpen() override;
    double replays = 0.0;
};

/// A skin: unlocked and made current in its shop.
class CostumeGift : public GiftData
{
  public:
    void CallBackOpen() override;
    engine::Ref<AbstractShopItemData> skin;
};

#include <functional>
#include <vector>

/// Every shop's items (shops and items in order) that are still locked and whose price passes `priced`.
std::vector<AbstractShopItemData*> LockedShopItems(const std::function<bool(const AbstractCost*)>& priced);
