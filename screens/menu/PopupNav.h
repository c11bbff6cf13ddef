#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "screens/hud/LevelBarView.h"
#include "screens/hud/StepProgressView.h"
#include "screens/popups/Popup.h"

/// The navigation bar: restart button, step progress bar and level bar.
class PopupNav : public Popup
{
  public:
    /// Reloads the level.
    void Restart();
    /// Sets whether the restart button takes presses.
    void SetInteractableRestart(bool value);

    static void RegisterFields(engine::TypeBuilder<PopupNav>& t);

    engine::Ref<LevelBarView> levelBar;
    engine::Ref<engine::Button> buttonRestart;
    /// The step progress bar; other code reaches it as GetPopup<PopupNav>()->stepProgressView.
    engine::Ref<StepProgressView> stepProgressView;
};
