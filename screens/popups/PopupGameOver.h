#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "screens/hud/StarsView.h"
#include "screens/popups/Popup.h"

/// The game-over screen of a level failed early: the model, no stars, and a button that plays the
/// level again.
class PopupGameOver : public Popup
{
  public:
    void Open() override;
    /// Plays the level again.
    void Sell();

    static void RegisterFields(engine::TypeBuilder<PopupGameOver>& t);

    engine::Ref<StarsView> starsView;
    engine::Vector3 m_cameraRotation;
    int money = 0;
    int star = 0;
};
