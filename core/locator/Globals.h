#pragma once

#include "core/config/ConfigManager.h"
#include "core/locator/CurrentCameraView.h"
#include "core/pool/Pooler.h"
#include "crafting/camera/GameViewCamera.h"
#include "crafting/camera/GlowView.h"
#include "crafting/flow/GameManager.h"
#include "crafting/level/LevelsConfig.h"
#include "crafting/model/ModelController.h"
#include "crafting/testarea/TestAreaManager.h"
#include "crafting/tools/SprayView.h"
#include "crafting/tools/ToolView.h"
#include "crafting/trophy/TrophiesShelfController.h"
#include "crafting/views/ControlPointView.h"
#include "crafting/views/OutlineView.h"
#include "crafting/views/PaperPeelView.h"
#include "crafting/views/PaperView.h"
#include "crafting/views/PreviewArea.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "screens/hud/NotificationView.h"
#include "screens/popups/PopupManager.h"
#include "screens/shop/AbstractShopItemData.h"
#include "screens/shop/BaseShopManager.h"
#include "screens/shop/ShopColorManager.h"
#include "screens/shop/ShopHammerManager.h"
#include "screens/shop/ShopPatternManager.h"
#include "screens/shop/ShopTextureManager.h"

#include <functional>
#include <utility>
#include <vector>

/// The locator of the main scene: its fields name the scene's main components, which the scene owns.
/// `instance` names the locator of the current main scene (set when it is created, replaced on reload).
/// It also picks the next progress item and runs delayed actions for the screens.
class Globals : public engine::Component
{
  public:
    /// Stored preference: where the search for the next progress item starts.
    static constexpr const char* CurrentProgressHammerIdKey = "CurrentProgressHammerId";

    /// The locator of the current main scene; empty before the first one and after it is gone.
    static engine::Ref<Globals> instance;

    ::LevelsConfig* LevelsConfig() const { return m_levelsConfig.Get(); }
    /// The four shops: hammer, texture, colour, pattern.
    std::vector<BaseShopManager*> GetAllShops() const;
    /// The shop of an item's kind; null for null data or another kind.
    BaseShopManager* GetShopManagerForData(const AbstractShopItemData* data) const;
    /// The next progress item for the progress screen, moving the stored search start.
    AbstractShopItemData* GetTargetProgressHammerData();
    /// The progress item whose progress a shop cell shows.
    AbstractShopItemData* GetTargetProgressData();
    /// The same item without the reset: when every locked item is complete it answers the first one
    /// and leaves their stored progress alone, so a shop redraw never changes the save.
    AbstractShopItemData* PeekTargetProgressData() const;

    /// Runs action (when not null) after the wait (any routine wait: WaitForSeconds, WaitForEndOfFrame,
    /// ...) on this component; it stops when the main scene goes.
    template <typename Wait> void Invoke(Wait wait, std::function<void()> action)
    {
        StartRoutine(IEInvoke(std::move(wait), std::move(action)));
    }

    static void RegisterFields(engine::TypeBuilder<Globals>& t);

    engine::Ref<PopupManager> popupManager;
    engine::Ref<ModelController> modelController;
    engine::Ref<PaperView> paperView;
    engine::Ref<GameManager> gameManager;
    engine::Ref<GameViewCamera> gameViewCamera;
    engine::Ref<GlowView> glowView;
    engine::Ref<ToolView> hammerView;
    engine::Ref<ToolView> sandPaper;
    engine::Ref<SprayView> sprayView;
    engine::Ref<PaperPeelView> paperPeelView;
    engine::Ref<PreviewArea> previewArea;
    engine::Ref<OutlineView> outlineView;
    engine::Ref<ControlPointView> controlPointView;
    engine::Ref<Pooler> pooler;
    engine::Ref<NotificationView> notificationView;
    engine::Ref<TestAreaManager> previewAreaManager;
    engine::Ref<CurrentCameraView> currentCameraView;
    engine::Ref<ShopHammerManager> shopHammerManager;
    engine::Ref<ShopTextureManager> shopTextureManager;
    engine::Ref<ShopColorManager> shopColorManager;
    engine::Ref<ShopPatternManager> shopPatternManager;
    engine::Ref<ConfigManager> configManager;
    engine::Ref<TrophiesShelfController> trophiesShelfController;
    engine::Ref<::LevelsConfig> m_levelsConfig;

  protected:
    void OnCreate() override;

  private:
    template <typename Wait> static engine::Routine IEInvoke(Wait wait, std::function<void()> action)
    {
        co_await wait;
        if (action)
            action();
    }

    ProgressItemsConfig* ProgressItems() const;
    /// The locked progress items with their prices, in order.
    std::vector<std::pair<AbstractShopItemData*, ProgressCost*>> LockedProgressItems() const;
};
