#pragma once

#include "engine/content/TypeBuilder.h"
#include "screens/popups/Popup.h"

/// The game-over screen of a level failed at the end of polishing. Until the result screens come it
/// opens and logs.
class PopupGameOver : public Popup
{
  public:
    void Open() override;

    static void RegisterFields(engine::TypeBuilder<PopupGameOver>& t);
};
