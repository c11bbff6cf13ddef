#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "screens/hud/LevelBarView.h"
#include "screens/hud/StepProgressView.h"
#include "screens/menu/BonusView.h"
#include "screens/popups/Popup.h"

class BonusData;

/// The navigation bar: restart button, step progress bar and level bar.
class PopupNav : public Popup
{
  public:
    /// Reloads the level.
    void Restart();
    /// Sets whether the restart button takes presses.
    void SetInteractableRestart(bool value);
    /// Offers the bonus version of the level being loaded: the button always, the panel after the
    /// first levels.
    virtual void LoadingBonusView(BonusData* bonusData);
    /// Withdraws the bonus offer when play starts.
    virtual void HideBonusView();
    /// The bonus button: after a rewarded video the level is played again as its bonus version.
    void StartBonusLevel();

    static void RegisterFields(engine::TypeBuilder<PopupNav>& t);

    engine::Ref<LevelBarView> levelBar;
    engine::Ref<engine::Button> buttonRestart;
    /// The step progress bar; other code reaches it as GetPopup<PopupNav>()->stepProgressView.
    engine::Ref<StepProgressView> stepProgressView;
    engine::Ref<BonusView> bonusView;
};
