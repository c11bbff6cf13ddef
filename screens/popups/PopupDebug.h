#pragma once

#include "engine/content/TypeBuilder.h"
#include "screens/popups/Popup.h"

/// The developer panel. So far only the next switch the level flow reads; the panel's buttons come
/// with the developer screens.
class PopupDebug : public Popup
{
  public:
    /// While set, the level flow treats every step as passed. Belongs to the panel object, so it
    /// resets with each scene load.
    bool IsNextButton = false;

    void SwitchNextButton() { IsNextButton = !IsNextButton; }

    static void RegisterFields(engine::TypeBuilder<PopupDebug>& t);
};
