#pragma once

#include "screens/popups/Popup.h"

/// The chest offer after a level; its content comes with the chest screens.
class PopupChest : public Popup
{
};
