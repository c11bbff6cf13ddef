#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "screens/popups/Popup.h"

/// The navigation bar screen.
class PopupNav : public Popup
{
  public:
    static void RegisterFields(engine::TypeBuilder<PopupNav>& t)
    {
        t.Field("stepProgressView", &PopupNav::stepProgressView);
    }

    /// The object of the step progress bar.
    engine::Ref<engine::SceneObject> stepProgressView;
};
