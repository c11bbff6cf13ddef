#pragma once

#include "screens/popups/Popup.h"

/// The settings screen; its content comes with the settings screens.
class PopupSettings : public Popup
{
};
