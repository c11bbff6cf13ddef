#pragma once

#include "core/locator/Globals.h"
#include "screens/popups/PopupManager.h"

namespace crafting
{

/// The screen T of the current main scene through its locator's registry; null while the scene has
/// no locator or registry (a scene without screens, such as a test area's own tests). A registry
/// without T throws as GetPopup does: a scene layout fault.
template <typename T> T* LevelScreen()
{
    Globals* globals = Globals::instance.Get();
    PopupManager* popups = globals ? globals->popupManager.Get() : nullptr;
    return popups ? popups->GetPopup<T>() : nullptr;
}

} // namespace crafting
