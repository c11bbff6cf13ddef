/*
 * Draws a shop cell from its item and handles a tap on it. DrawCell picks the lock view by the
 * concrete type of the cost, and TapCell either selects an unlocked item or runs its cost and
 * selects it on success. Neither keeps state of its own: the item, its cost, GameData and Globals
 * are read at call time, so a cell shows a change only after another draw.
 */
#include "screens/shop/AbstractItemView.h"

#include "core/format/UnitFormatter.h"
#include "core/locator/Globals.h"
#include "core/state/GameData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace
{
void Show(const engine::Ref<engine::SceneObject>& object, bool visible)
{
    if (engine::SceneObject* o = object.Get())
        o->SetActive(visible);
}

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

/// A share as a whole percent ("P0"): 0.4 -> "40%".
std::string Percent(float share)
{
    const double value = std::round(static_cast<double>(share) * 100.0);
    return std::to_string(static_cast<long long>(value)) + "%";
}

Globals* SceneGlobals()
{
    return Globals::instance.Get();
}
} // namespace

namespace shopview
{
void DrawCell(AbstractItemViewDataReference& parts, AbstractShopItemData& item, bool isCurrent)
{
    if (engine::UiImage* avatar = parts.avatar.Get())
    {
        // A bonus item without a custom picture falls back to its normal avatar.
        engine::Sprite* custom = item.IsBonusItem() ? item.CustomUIAvatar() : nullptr;
        avatar->SetSprite(custom ? custom : item.Avatar());
    }
    // Cells are redrawn as items change, so a lock view left from an earlier draw has to go before
    // the unlocked exit below.
    for (const auto* lock : {&parts.adsLockView, &parts.goldLockView, &parts.progressLockView,
                             &parts.giftLockView, &parts.chestLockView})
        Show(*lock, false);
    Show(parts.currentView, isCurrent);
    if (item.Unlocked())
        return;
    // A null cost, or one of a type not tested here, matches no branch and leaves the cell without
    // a lock view.
    AbstractCost* cost = item.Cost();
    if (dynamic_cast<AdsCost*>(cost))
        Show(parts.adsLockView, true);
    else if (auto* gold = dynamic_cast<GoldCost*>(cost))
    {
        const std::string price = Upper(UnitFormatter::ToString(gold->gold, "0.#"));
        for (const auto& label : parts.goldText)
            if (engine::Text* text = label.Get())
                text->SetText(price);
        Show(parts.goldLockView, true);
        // Both groups are set on every draw, so exactly one of them is on whichever way the
        // balance moved.
        const bool enough = GameData::Money()->Value() >= gold->gold;
        Show(parts.groupGoldEngough, enough);
        Show(parts.groupGoldNotEngough, !enough);
    }
    else if (auto* progress = dynamic_cast<ProgressCost*>(cost))
    {
        Show(parts.progressLockView, true);
        const float p = progress->GetProgress(item.Id());
        if (engine::Text* text = parts.progressText.Get())
            text->SetText(Percent(p));
        // A redraw only looks: the search for the target never resets stored progress.
        const Globals* globals = SceneGlobals();
        const bool target = globals && globals->PeekTargetProgressData() == &item;
        // The fill acts as a cover that shrinks with progress: at 0.4 the target reads 40% and
        // keeps 0.6 covered. Other items stay fully covered, even if their text shows a share.
        if (engine::UiImage* fill = parts.progressFillAmount.Get())
            fill->SetFillAmount(target ? 1.f - p : 1.f);
    }
    else if (dynamic_cast<GiftCost*>(cost))
        Show(parts.giftLockView, true);
    else if (dynamic_cast<ChestCost*>(cost))
        Show(parts.chestLockView, true);
}

void TapCell(AbstractShopItemData& item, const std::function<void()>& makeCurrent)
{
    if (item.Unlocked())
    {
        makeCurrent();
        return;
    }
    AbstractCost* cost = item.Cost();
    // Gift, chest and progress prices refuse here, so tapping such a locked cell does nothing.
    if (!cost || !cost->CanUnlock())
        return;
    // A video answers long after this call returns, so the callback keeps a Ref and checks that
    // the item still exists.
    engine::Ref<AbstractShopItemData> data(&item);
    cost->Unlock(
        [data, makeCurrent](bool success)
        {
            if (!success || !data)
                return;
            // The item is unlocked first, so makeCurrent acts on one that may be selected.
            data->Unlock();
            makeCurrent();
        },
        item.RewardType());
}
} // namespace shopview

// Null while there is no Globals instance, as in the other three lookups below.
AbstractShopManager<HammerData>* HammerItemView::ShopManager() const
{
    const Globals* globals = SceneGlobals();
    return globals ? globals->shopHammerManager.Get() : nullptr;
}

AbstractShopManager<TextureData>* TextureItemView::ShopManager() const
{
    const Globals* globals = SceneGlobals();
    return globals ? globals->shopTextureManager.Get() : nullptr;
}

AbstractShopManager<ColorData>* ColorItemView::ShopManager() const
{
    const Globals* globals = SceneGlobals();
    return globals ? globals->shopColorManager.Get() : nullptr;
}

AbstractShopManager<PatternData>* PatternItemView::ShopManager() const
{
    const Globals* globals = SceneGlobals();
    return globals ? globals->shopPatternManager.Get() : nullptr;
}
