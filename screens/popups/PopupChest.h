#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/motion/Animator.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Sprite.h"
#include "screens/chest/Chest3DView.h"
#include "screens/chest/ItemReceiveView.h"
#include "screens/popups/Popup.h"

#include <functional>

/// The chest offer after a level: for a rewarded video the chest opens and gives a gift skin, else
/// replay coins or coins.
class PopupChest : public Popup
{
  public:
    /// Offer name and rewarded-video placement.
    static constexpr const char* AnalyticName = "gift";
    /// The animator trigger that opens the chest.
    static const int PopHash;

    PopupChest();

    /// 0 to 100: a uniform draw in [0, 1] times 100, rounded to the nearest (ties to even).
    static int RewardRoll(engine::Random& random);

    void OnOpen() override;
    /// The 3D chest leaves its stage, so the stage's camera stops filming.
    void OnClose() override;
    /// Animation event of every idle loop: the first one after opening shows the buttons.
    void OnAnimationIdleLoop();
    /// Animation event of the opening moment.
    void OnChestOpened();
    /// The video button.
    void OpenChest();
    /// Keeps the action for the opening moment and plays the opening.
    void OpenChest(std::function<void()> action);
    /// The decline button.
    void NoThanks();
    void ReceiveReward();
    void ReceiveReplayCoin();
    void ReceiveCoin();

    static void RegisterFields(engine::TypeBuilder<PopupChest>& t);

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Sprite> iconMoney;
    engine::Ref<engine::Sprite> icoReplayCoin;
    engine::Ref<ItemReceiveView> itemReceiveView;
    engine::Ref<engine::SceneObject> groupBeforeOpen;
    engine::Ref<engine::SceneObject> groupAfterOpen;
    engine::Ref<engine::SceneObject> fx;
    /// The 3D chest shown while the offer is open and opened with it (optional).
    engine::Ref<Chest3DView> chest3DView;
    bool justInit = false;
    std::function<void()> callBackOpen;
    /// The source of the reward roll; tests seed it.
    engine::Random random;

  private:
    void Grant();
};
