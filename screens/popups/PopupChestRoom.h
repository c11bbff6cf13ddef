#pragma once

#include "screens/popups/Popup.h"

/// The chest room; its content comes with the chest screens.
class PopupChestRoom : public Popup
{
};
