#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "screens/shop/AbstractCost.h"

#include <functional>
#include <string>

/// A skin of the shop, identified by its asset's name; its price decides how it unlocks.
class AbstractShopItemData : public engine::Asset
{
  public:
    /// The item's identity: the asset's object name.
    const std::string& Id() const { return Name(); }
    /// The icon of shop cells and gifts.
    virtual engine::Sprite* Avatar() { return avatar.Get(); }
    engine::Sprite* CustomUIAvatar() const { return m_customUIAvatar.Get(); }
    engine::Sprite* Outline() const { return outline.Get(); }
    engine::Sprite* Filling() const { return filling.Get(); }
    engine::Sprite* Rendering() const { return rendering.Get(); }
    bool IsBonusItem() const { return isBonusItem; }
    Mediation::VideoHandler::Type RewardType() const { return rewardType; }
    AbstractCost* Cost() const { return cost.Get(); }
    /// True for a free item (nothing read or stored); otherwise the stored "ItemUnlocked" + Id flag
    /// (false, and stored, when new).
    bool Unlocked() const;
    /// Stores the unlocked flag (marks the save dirty); it neither selects the item nor raises events.
    void Unlock();

    static void RegisterFields(engine::TypeBuilder<AbstractShopItemData>& t);

    engine::Ref<AbstractCost> cost;
    /// A bonus-level offer: never stored as a shop's current choice.
    bool isBonusItem = false;
    engine::Ref<engine::Sprite> avatar;
    /// Icon of a shop cell that shows a bonus item, instead of avatar (optional).
    engine::Ref<engine::Sprite> m_customUIAvatar;
    /// Outline, fill and finished pictures of a progress item.
    engine::Ref<engine::Sprite> outline;
    engine::Ref<engine::Sprite> filling;
    engine::Ref<engine::Sprite> rendering;
    /// The rewarded placement passed to the price's Unlock.
    Mediation::VideoHandler::Type rewardType = Mediation::VideoHandler::Type::None;

  protected:
    /// A new icon from the whole texture behind avatar: every pixel whose alpha is below 0.5 becomes
    /// fill(index), the others are kept; pivot at the centre. Null (logged) without an avatar texture.
    engine::Sprite* MakeFilledIcon(const std::function<engine::Color(size_t index)>& fill) const;
};
