#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Animator.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "screens/popups/Popup.h"
#include "screens/shop/AbstractCost.h"
#include "screens/shop/AbstractShopItemData.h"

#include <functional>
#include <string>

/// The progress screen between a level's test and its result: the next progress skin shows as an
/// outline that fills by the level's share; a full one is unlocked for a rewarded video or let go.
class PopupProgress : public Popup
{
  public:
    using Action = std::function<void()>;

    /// Offer name and rewarded-video placement.
    static constexpr const char* AnalyticName = "unlock_hammer";
    /// Seconds the bar takes to fill by one level's share.
    static constexpr float FillSeconds = 0.5f;

    /// Fills the next progress item, then runs callBackDone (may be null) once, when the screen has
    /// left; at once when every progress item is unlocked.
    virtual void Open(Action callBackDone);
    using Popup::Open;
    /// Animation event of the entry: the filling starts.
    void OnMovedToCenter();
    /// Animation event of the leaving: the screen closes and the continuation runs.
    void OnFadedOut();
    /// The full item's video button.
    void WatchAds();
    /// The full item's continue button (a full item's progress starts again).
    void Continue();
    /// A developer entry: opens the screen with a continuation that only logs.
    void ShowMe1();
    /// Shows a fraction: the text as a whole percentage and the filling.
    void ShowProgress(float p);

    static void RegisterFields(engine::TypeBuilder<PopupProgress>& t);

    engine::Ref<engine::Text> textPercentView;
    engine::Ref<engine::UiImage> outline;
    engine::Ref<engine::UiImage> filled;
    engine::Ref<engine::UiImage> rendered;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> buttonGroup;
    float idleTime = 1.f;
    engine::Ref<engine::ParticleSystem> ps;
    Action callBackDone;
    engine::Ref<AbstractShopItemData> data;
    engine::Ref<ProgressCost> cost;

  private:
    engine::Routine IEFill();
    void PlayLeaving();
    void SetButtons(bool shown);
    void SetAnimSpeed(float speed);
};
