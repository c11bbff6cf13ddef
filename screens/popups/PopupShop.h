#pragma once

#include "screens/popups/Popup.h"

/// The skin shop screen; its content comes with the shop screens.
class PopupShop : public Popup
{
};
