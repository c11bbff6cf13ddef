#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "screens/shop/AbstractCost.h"

#include <string>

/// A skin of the shop, identified by its asset's name; its price decides how it unlocks.
class AbstractShopItemData : public engine::Asset
{
  public:
    /// The item's identity: the asset's object name.
    const std::string& Id() const { return Name(); }
    AbstractCost* Cost() const { return cost.Get(); }
    /// True for a free item; otherwise the stored "ItemUnlocked" + Id flag (false, and stored, when new).
    bool Unlocked() const;
    /// Stores the unlocked flag (marks the save dirty).
    void Unlock();

    static void RegisterFields(engine::TypeBuilder<AbstractShopItemData>& t);

    engine::Ref<AbstractCost> cost;
};
