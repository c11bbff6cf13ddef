#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/core/MulticastEvent.h"
#include "screens/popups/Popup.h"

/// The trophy room's overlay: the shelf tabs and the play button that leaves the room.
class PopupTrophies : public Popup
{
  public:
    /// Raised with the shelf the player chose.
    engine::MulticastEvent<int> EventShelfChanged;

    /// Leaves the room (the scene restarts with the next level).
    void OnPlayClick();
    void ChangeShelf(int shelfIndex) { EventShelfChanged.Raise(shelfIndex); }

    static void RegisterFields(engine::TypeBuilder<PopupTrophies>& t);
};
