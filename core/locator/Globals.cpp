/*
 * Sets up the main scene's locator and answers questions about shops and progress items. Creation
 * publishes the instance and then initialises the popups. The progress searches share one price
 * check, which drops locked items without a progress price. One search keeps its starting index in
 * the preferences; the other two walk the locked list from the front and differ in whether they
 * reset finished progress.
 */
#include "core/locator/Globals.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "screens/menu/PopupNav.h"
#include "screens/shop/ColorData.h"
#include "screens/shop/HammerData.h"
#include "screens/shop/PatternData.h"
#include "screens/shop/TextureData.h"

#include <algorithm>

engine::Ref<Globals> Globals::instance;

namespace
{
/// The item's progress price; a locked item without one is skipped with an error line.
ProgressCost* ProgressPriceOf(const AbstractShopItemData* item)
{
    // A null item gives null silently. The error line is kept for a real item whose cost is
    // missing or of another kind, since dynamic_cast gives null for both.
    if (!item)
        return nullptr;
    auto* cost = dynamic_cast<ProgressCost*>(item->Cost());
    if (!cost)
        engine::Console::LogError(
            engine::Format("Progress item {0} has no progress price; it is skipped", item->Id()));
    return cost;
}

bool IsLockedProgressItem(const AbstractShopItemData* item)
{
    // The unlocked test comes before the price test, so an already unlocked item without a
    // progress price logs no error.
    return item && !item->Unlocked() && ProgressPriceOf(item);
}
} // namespace

void Globals::OnCreate()
{
    engine::Application::SetTargetFrameRate(60);
    // The instance is set before the popup check, so the locator can be reached during Init and
    // also when the missing manager ends this method early.
    instance = this;
    PopupManager* popups = popupManager.Get();
    if (!popups)
    {
        engine::Console::LogError("Globals: popupManager is not set");
        return;
    }
    popups->Init();
    if (PopupNav* nav = popups->GetPopup<PopupNav>())
        if (StepProgressView* stepProgress = nav->stepProgressView.Get())
            stepProgress->SetActive(false);
}

std::vector<BaseShopManager*> Globals::GetAllShops() const
{
    // The order is fixed, and a field that is not set gives a null entry instead of shortening the
    // list.
    return {shopHammerManager.Get(), shopTextureManager.Get(), shopColorManager.Get(),
            shopPatternManager.Get()};
}

BaseShopManager* Globals::GetShopManagerForData(const AbstractShopItemData* data) const
{
    // A dynamic_cast of null gives null, so null data fails all four tests and reaches the final
    // return without a check of its own.
    if (dynamic_cast<const HammerData*>(data))
        return shopHammerManager.Get();
    if (dynamic_cast<const ColorData*>(data))
        return shopColorManager.Get();
    if (dynamic_cast<const PatternData*>(data))
        return shopPatternManager.Get();
    if (dynamic_cast<const TextureData*>(data))
        return shopTextureManager.Get();
    return nullptr;
}

ProgressItemsConfig* Globals::ProgressItems() const
{
    // A missing manager and a manager without the configuration both end in the same error line
    // and a null result, so callers test one pointer.
    const ConfigManager* config = configManager.Get();
    ProgressItemsConfig* items = config ? config->ProgressItemsConfig() : nullptr;
    if (!items)
        engine::Console::LogError("Globals: the progress items configuration is not set");
    return items;
}

AbstractShopItemData* Globals::GetTargetProgressHammerData()
{
    ProgressItemsConfig* config = ProgressItems();
    if (!config || config->GetLockedItems().empty())
        return nullptr;
    // The search runs over the full list, not the locked one, so the stored index keeps pointing
    // at the same item when others are unlocked.
    const auto& items = config->ShopItems();
    const int count = static_cast<int>(items.size());
    // A negative stored start (a damaged preference) searches from the beginning.
    const int start = std::max(0, engine::Preferences::GetInt(CurrentProgressHammerIdKey, 0));
    int found = -1;
    for (int i = start; i < count && found < 0; ++i)
        if (IsLockedProgressItem(items[i].Get()))
            found = i;
    // The wrap-around only needs the part before start: the rest was searched already.
    for (int i = 0; i < std::min(start, count) && found < 0; ++i)
        if (IsLockedProgressItem(items[i].Get()))
            found = i;
    // Locked items can exist and still give no match when none has a progress price; the stored
    // start then stays as it was.
    if (found < 0)
        return nullptr;
    AbstractShopItemData* item = items[found].Get();
    // The static_cast relies on IsLockedProgressItem having accepted this item, which proves that
    // its cost is a ProgressCost.
    const auto* cost = static_cast<ProgressCost*>(item->Cost());
    const float progress = cost->GetProgress(item->Id());
    // A complete item is still returned this time, but the next search starts behind it. With 4
    // items and a complete one at index 3, 4 is stored; the next call skips the first loop, and
    // the second covers 0 to min(4, 4) - 1 = 3.
    engine::Preferences::SetInt(CurrentProgressHammerIdKey, progress >= 1.f ? found + 1 : found);
    return item;
}

std::vector<std::pair<AbstractShopItemData*, ProgressCost*>> Globals::LockedProgressItems() const
{
    std::vector<std::pair<AbstractShopItemData*, ProgressCost*>> locked;
    ProgressItemsConfig* config = ProgressItems();
    if (!config || !config->HasLockedItems())
        return locked;
    // Logs an error for each locked item that has no progress price and leaves it out, so the
    // pairs returned never hold a null cost.
    for (AbstractShopItemData* item : config->GetLockedItems())
        if (ProgressCost* cost = ProgressPriceOf(item))
            locked.emplace_back(item, cost);
    return locked;
}

AbstractShopItemData* Globals::GetTargetProgressData()
{
    const auto locked = LockedProgressItems();
    for (const auto& [item, cost] : locked)
        if (cost->GetProgress(item->Id()) < 1.f)
            return item;
    // Reached when no listed item is below 1, so all start again from 0 and the first becomes the
    // target. With an empty list the loop does nothing. This write is what PeekTargetProgressData
    // avoids.
    for (const auto& [item, cost] : locked)
        cost->SetCurrent(item->Id(), 0.f);
    return locked.empty() ? nullptr : locked.front().first;
}

AbstractShopItemData* Globals::PeekTargetProgressData() const
{
    // Must choose as GetTargetProgressData does, because the two are meant to name the same item;
    // change their selection rules together.
    const auto locked = LockedProgressItems();
    for (const auto& [item, cost] : locked)
        if (cost->GetProgress(item->Id()) < 1.f)
            return item;
    return locked.empty() ? nullptr : locked.front().first;
}

void Globals::RegisterFields(engine::TypeBuilder<Globals>& t)
{
    t.Field("popupManager", &Globals::popupManager);
    t.Field("modelController", &Globals::modelController);
    t.Field("paperView", &Globals::paperView);
    t.Field("gameManager", &Globals::gameManager);
    t.Field("gameViewCamera", &Globals::gameViewCamera);
    t.Field("glowView", &Globals::glowView);
    t.Field("hammerView", &Globals::hammerView);
    t.Field("sandPaper", &Globals::sandPaper);
    t.Field("sprayView", &Globals::sprayView);
    t.Field("paperPeelView", &Globals::paperPeelView);
    t.Field("previewArea", &Globals::previewArea);
    t.Field("outlineView", &Globals::outlineView);
    t.Field("controlPointView", &Globals::controlPointView);
    t.Field("pooler", &Globals::pooler);
    t.Field("notificationView", &Globals::notificationView);
    t.Field("previewAreaManager", &Globals::previewAreaManager);
    t.Field("currentCameraView", &Globals::currentCameraView);
    t.Field("shopHammerManager", &Globals::shopHammerManager);
    t.Field("shopTextureManager", &Globals::shopTextureManager);
    t.Field("shopColorManager", &Globals::shopColorManager);
    t.Field("shopPatternManager", &Globals::shopPatternManager);
    t.Field("configManager", &Globals::configManager);
    t.Field("trophiesShelfController", &Globals::trophiesShelfController);
    t.Field("m_levelsConfig", &Globals::m_levelsConfig);
    // This entry goes through the getter, which reads the m_levelsConfig reference registered just
    // above.
    t.Property("LevelsConfig", &Globals::LevelsConfig);
}
