#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// Base of every game screen. A screen is open while its scene object is active.
class Popup : public engine::Component
{
  public:
    /// Activates the screen's object, then OnOpen.
    virtual void Open();
    /// OnClose, then deactivates the screen's object.
    virtual void Close();
    virtual void OnOpen() {}
    virtual void OnClose() {}
    /// Called once when the registry registers the screen.
    virtual void Init() {}
    /// Open, for buttons and scene events.
    virtual void ShowMe() { Open(); }

    static void RegisterFields(engine::TypeBuilder<Popup>& t);
};
