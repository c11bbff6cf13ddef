/*
 * Answers whether a shop item is unlocked, records the unlock in the game save and paints icons
 * from an item's avatar. No unlock state is kept in the object: Unlock writes the flag to the
 * store and Unlocked reads it back from there. MakeFilledIcon keeps no result either, so a caller
 * that wants one icon must hold on to it, as ColorData does.
 */
#include "screens/shop/AbstractShopItemData.h"

#include "core/save/DataStoreAge.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace
{
// An item named Red gets the key ItemUnlockedRed, so renaming an asset abandons its stored unlock
// and two items with the same name share one flag.
std::string UnlockKey(const std::string& id)
{
    return "ItemUnlocked" + id;
}
} // namespace

bool AbstractShopItemData::Unlocked() const
{
    // A null cost fails this cast, so an item without a price depends on the stored flag and
    // starts locked.
    if (dynamic_cast<const FreeCost*>(cost.Get()))
        return true;
    return DataStoreAge::GetData<bool>(UnlockKey(Id()), false);
}

void AbstractShopItemData::Unlock()
{
    DataStoreAge::SetData(UnlockKey(Id()), true);
}

engine::Sprite*
AbstractShopItemData::MakeFilledIcon(const std::function<engine::Color(size_t index)>& fill) const
{
    const engine::Sprite* source = avatar.Get();
    const engine::Texture2D* texture = source ? source->GetTexture() : nullptr;
    if (!texture)
    {
        engine::Console::LogError(engine::Format("Shop item {0} has no avatar texture for its icon", Id()));
        return nullptr;
    }
    const int width = texture->Width();
    const int height = texture->Height();
    std::vector<engine::Color> pixels = texture->GetPixels();
    // The comparison is strict: a pixel with alpha 0.49 is replaced outright, without blending,
    // and one with exactly 0.5 is kept.
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i].a < 0.5f)
            pixels[i] = fill(i);
    engine::Texture2D* icon = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA8);
    icon->SetName(Id() + "Icon");
    icon->SetPixels(pixels);
    icon->Apply();
    engine::Sprite* sprite = engine::Sprite::Create(
        icon, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), {0.5f, 0.5f});
    sprite->SetName(Id() + "Icon");
    return sprite;
}

void AbstractShopItemData::RegisterFields(engine::TypeBuilder<AbstractShopItemData>& t)
{
    t.Field("cost", &AbstractShopItemData::cost);
    t.Field("isBonusItem", &AbstractShopItemData::isBonusItem);
    t.Field("avatar", &AbstractShopItemData::avatar);
    t.Field("m_customUIAvatar", &AbstractShopItemData::m_customUIAvatar);
    t.Field("outline", &AbstractShopItemData::outline);
    t.Field("filling", &AbstractShopItemData::filling);
    t.Field("rendering", &AbstractShopItemData::rendering);
    t.Field("rewardType", &AbstractShopItemData::rewardType);
}
