/*
 * Fills a room of chests with gifts and follows the player's clicks. Each opening draws one gift
 * per cell, scales the gold ones, notes the best gift and shuffles them all before handing them to
 * the cells. The cells call back into OnChestClick, which turns the remaining free chests into
 * video chests and updates the check mark and the Next button. The gift makers share one random
 * generator and the m_replayWasGenerated flag, which allows one replay gift per filling.
 */
#include "screens/popups/PopupChestRoom.h"

#include "core/config/GlobalConfig.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Text.h"
#include "screens/popups/PopupChest.h"
#include "services/analytics/Analytics.h"

#include <algorithm>
#include <utility>

namespace
{
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

const ChestRoomConfig& RoomConfig()
{
    static const ChestRoomConfig defaults;
    const GlobalConfig* config = GlobalConfig::Instance();
    return config ? config->chestRoomConfig : defaults;
}
} // namespace

PopupChestRoom::PopupChestRoom() : random(engine::Random::Shared().NextUInt()) {}

void PopupChestRoom::OnOpen()
{
    UpdateUI();
    SetShown(textOpenAChest, true);
}

void PopupChestRoom::OnClose()
{
    // A cell whose reference no longer resolves counts as not opened.
    const bool anyOpened =
        std::any_of(chestViews.begin(), chestViews.end(),
                    [](const engine::Ref<UiChestView>& view)
                    { return view && view->CurrentShowStage() == UiChestView::ShowStage::Opened; });
    if (anyOpened)
        Analytics::OnOfferPopupSkipped(AnalyticName);
}

void PopupChestRoom::UpdateUI()
{
    // Must be reset before the draws below, or a replay gift from the last visit would rule one
    // out now.
    m_replayWasGenerated = false;
    SetShown(buttonNextWorld, false);
    SetShown(bestCheckMark, false);
    if (engine::UiImage* image = bestView.Get())
        image->SetSprite(avatarGoldGift.Get());

    const std::vector<float>& factors = RoomConfig().factors;
    // Counts gold gifts, not cells. With a costume, gold, a replay gift and gold in cells 0 to 3,
    // cell 1 uses factors[0] and cell 3 uses factors[1].
    size_t k = 0;
    bool costumeDrawn = false;
    std::vector<std::shared_ptr<GiftData>> gifts;
    for (size_t j = 0; j < chestViews.size(); ++j)
    {
        // Only the first draw can give a costume, so a room holds at most one. With no locked
        // chest skin left, that draw falls back to an ordinary gift.
        std::shared_ptr<GiftData> gift = j == 0 ? GetRandomCostumeGiftData() : GetRandomGiftData();
        if (auto* costume = dynamic_cast<CostumeGift*>(gift.get()))
        {
            // A skin without a finished picture shows its icon.
            AbstractShopItemData* skin = costume->skin.Get();
            engine::Sprite* picture = skin ? skin->Rendering() : nullptr;
            if (engine::UiImage* image = bestView.Get())
                image->SetSprite(picture ? picture : (skin ? skin->Avatar() : nullptr));
            SetShown(m_bestView, true);
            bestGift = gift;
            costumeDrawn = true;
        }
        else if (auto* gold = dynamic_cast<GoldGift*>(gift.get()))
        {
            // Too short a table pays the plain amount instead of reading past its end.
            if (k < factors.size())
                gold->gold *= static_cast<double>(factors[k]);
            else if (k == factors.size())
                engine::Console::LogWarning(engine::Format(
                    "Chest room: chestRoomConfig.factors has {0} entries for more gold gifts; the rest use 1",
                    factors.size()));
            ++k;
        }
        gifts.push_back(std::move(gift));
    }
    // Without a costume the first gift drawn counts as the best, so this has to happen before the
    // shuffle empties the list. A room without cells has no best gift.
    if (!costumeDrawn)
    {
        SetShown(m_bestView, false);
        bestGift = gifts.empty() ? nullptr : gifts.front();
    }

    // Shuffles by drawing without replacement, so the costume is not always in the first cell.
    // From A, B, C the picks 1, 1, 0 give B, C, A.
    std::vector<std::shared_ptr<GiftData>> order;
    while (!gifts.empty())
    {
        const auto i = static_cast<size_t>(random.Range(0, static_cast<int>(gifts.size())));
        // Moving leaves an empty pointer behind, and the erase below removes that slot at once.
        order.push_back(std::move(gifts[i]));
        gifts.erase(gifts.begin() + static_cast<std::ptrdiff_t>(i));
    }

    for (size_t j = 0; j < chestViews.size(); ++j)
    {
        UiChestView* view = chestViews[j].Get();
        if (!view)
            continue;
        // The cell keeps this callback beyond the present call, so it captures references, not raw
        // pointers. OnChestClick accepts the null that a vanished cell resolves to.
        const engine::Ref<PopupChestRoom> self(this);
        const engine::Ref<UiChestView> cell(view);
        // There is one gift per entry of chestViews, unresolved ones included, so this index stays
        // in range.
        view->Setup(order[j],
                    [self, cell]
                    {
                        if (PopupChestRoom* room = self.Get())
                            room->OnChestClick(cell.Get());
                    });
    }
}

void PopupChestRoom::OnChestClick(UiChestView* chestView)
{
    if (!chestView)
        return;
    // Read once up front, because the loop below can change the stages and the decisions here need
    // the one at the time of the click.
    const UiChestView::ShowStage stage = chestView->CurrentShowStage();
    if (stage == UiChestView::ShowStage::AdsOpen)
        Analytics::OnOfferPopupAccepted(AnalyticName);
    Analytics::OnOfferPopupShown(AnalyticName);
    SetShown(textOpenAChest, false);
    // The free chest has to be used before the player gets the button to move on.
    if (stage == UiChestView::ShowStage::FreeOpen)
        SetShown(buttonNextWorld, true);
    // Compares the objects themselves, so another gift of the same kind and amount does not earn
    // the check mark.
    if (bestGift && bestGift.get() == chestView->Gift())
        SetShown(bestCheckMark, true);

    size_t opened = 0;
    for (const engine::Ref<UiChestView>& ref : chestViews)
    {
        UiChestView* view = ref.Get();
        if (!view)
            continue;
        // Once one chest has been clicked, the free ones that are not opening now require a video.
        if (!view->Opening() && view->CurrentShowStage() == UiChestView::ShowStage::FreeOpen)
            view->SetCurrentShowStage(UiChestView::ShowStage::AdsOpen);
        if (view->CurrentShowStage() == UiChestView::ShowStage::Opened)
            ++opened;
    }
    // Reached when all cells but one are Opened, that one being the chest just clicked. With nine
    // cells this takes eight already Opened. The label then changes to the NextTerm translation,
    // or to "NEXT" if there is none.
    if (opened + 1 == chestViews.size())
    {
        engine::SceneObject* button = buttonNextWorld.Get();
        engine::Text* label = button ? button->GetComponentInChildren<engine::Text>(true) : nullptr;
        if (label)
            label->SetText(engine::LocalizationManager::GetTranslation(NextTerm).value_or("NEXT"));
    }
}

std::shared_ptr<GiftData> PopupChestRoom::GetRandomGiftData()
{
    const int roll = PopupChest::RewardRoll(random);
    // The chance is inclusive: at 20, rolls 0 to 20 give a replay gift and the rest give gold.
    // After the first replay gift, every further call in this filling returns gold.
    if (roll > RoomConfig().replayGiftChance || m_replayWasGenerated)
        return GetRandomGoldData();
    m_replayWasGenerated = true;
    return GetRandomReplayGiftData();
}

std::shared_ptr<GiftData> PopupChestRoom::GetRandomCostumeGiftData()
{
    // Keeps only the locked items whose cost is a ChestCost.
    const std::vector<AbstractShopItemData*> skins = LockedShopItems(
        [](const AbstractCost* cost) { return dynamic_cast<const ChestCost*>(cost) != nullptr; });
    if (skins.empty())
        return GetRandomGiftData();
    // The list is not empty here, so the range has at least one index to draw.
    AbstractShopItemData* skin = skins[static_cast<size_t>(random.Range(0, static_cast<int>(skins.size())))];
    auto gift = std::make_shared<CostumeGift>();
    gift->skin = skin;
    gift->avatar = skin->Avatar();
    return gift;
}

std::shared_ptr<GiftData> PopupChestRoom::GetRandomReplayGiftData()
{
    auto gift = std::make_shared<ReplayGift>();
    gift->replays = RoomConfig().replays;
    gift->avatar = avatarReplayGift;
    return gift;
}

std::shared_ptr<GiftData> PopupChestRoom::GetRandomGoldData()
{
    auto gift = std::make_shared<GoldGift>();
    // This is the plain amount; UpdateUI applies the factor afterwards, since only it knows how
    // many gold gifts came before.
    gift->gold = RoomConfig().gold;
    gift->avatar = avatarGoldGift;
    return gift;
}

void PopupChestRoom::RegisterFields(engine::TypeBuilder<PopupChestRoom>& t)
{
    t.Field("avatarGoldGift", &PopupChestRoom::avatarGoldGift);
    t.Field("avatarReplayGift", &PopupChestRoom::avatarReplayGift);
    t.Field("chestViews", &PopupChestRoom::chestViews);
    t.Field("bestView", &PopupChestRoom::bestView);
    t.Field("m_bestView", &PopupChestRoom::m_bestView);
    t.Field("bestCheckMark", &PopupChestRoom::bestCheckMark);
    t.Field("buttonNextWorld", &PopupChestRoom::buttonNextWorld);
    t.Field("textOpenAChest", &PopupChestRoom::textOpenAChest);
}
