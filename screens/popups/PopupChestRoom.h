#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "screens/chest/GiftData.h"
#include "screens/chest/UiChestView.h"
#include "screens/popups/Popup.h"

#include <memory>
#include <vector>

/// The chest room: a row of closed chests whose first pick is free and every further one costs a
/// rewarded video; one may hold a chest skin (the best gift, shown beforehand), the others coins or,
/// at most once, replay coins.
class PopupChestRoom : public Popup
{
  public:
    using GiftData = ::GiftData;
    using GoldGift = ::GoldGift;
    using ReplayGift = ::ReplayGift;
    using CostumeGift = ::CostumeGift;

    /// Offer name and rewarded-video placement.
    static constexpr const char* AnalyticName = "chest_plus1cell";
    /// The localisation term of the leave button once the last chest is being opened.
    static constexpr const char* NextTerm = "next";

    PopupChestRoom();

    void OnOpen() override;
    void OnClose() override;
    /// Draws the gifts and closes every cell.
    void UpdateUI();
    /// The room's reaction to a cell that starts opening.
    void OnChestClick(UiChestView* chestView);

    std::shared_ptr<GiftData> GetRandomGiftData();
    std::shared_ptr<GiftData> GetRandomCostumeGiftData();
    std::shared_ptr<GiftData> GetRandomReplayGiftData();
    std::shared_ptr<GiftData> GetRandomGoldData();

    static void RegisterFields(engine::TypeBuilder<PopupChestRoom>& t);

    engine::Ref<engine::Sprite> avatarGoldGift;
    engine::Ref<engine::Sprite> avatarReplayGift;
    std::vector<engine::Ref<UiChestView>> chestViews;
    engine::Ref<engine::UiImage> bestView;
    engine::Ref<engine::SceneObject> m_bestView;
    engine::Ref<engine::SceneObject> bestCheckMark;
    engine::Ref<engine::SceneObject> buttonNextWorld;
    engine::Ref<engine::SceneObject> textOpenAChest;
    bool m_replayWasGenerated = false;
    std::shared_ptr<GiftData> bestGift;
    /// The source of every draw; tests seed it.
    engine::Random random;
};
