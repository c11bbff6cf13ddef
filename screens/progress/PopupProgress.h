#pragma once

#include "engine/content/TypeBuilder.h"
#include "screens/popups/Popup.h"

#include <functional>

/// The progress screen after a level's test area. Until the progress item's filling comes with the
/// progress screen's work no item is left to fill, so Open calls back at once.
class PopupProgress : public Popup
{
  public:
    using Action = std::function<void()>;

    /// Fills the progress item, then runs callBackDone (may be null).
    virtual void Open(Action callBackDone);
    using Popup::Open;

    static void RegisterFields(engine::TypeBuilder<PopupProgress>& t);
};
