#pragma once

#include "engine/content/TypeBuilder.h"
#include "screens/popups/Popup.h"

/// The skin shop screen; its content views come with the shop views.
class PopupShop : public Popup
{
  public:
    /// Nothing calls it and it does nothing.
    void AdsCoin(int) {}

    static void RegisterFields(engine::TypeBuilder<PopupShop>& t)
    {
        t.Method("AdsCoin", &PopupShop::AdsCoin);
    }
};
