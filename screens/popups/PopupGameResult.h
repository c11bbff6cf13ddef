#pragma once

#include "engine/content/TypeBuilder.h"
#include "screens/popups/Popup.h"

/// The result screen of a finished level. Until the result screens come it opens and logs the scores
/// it was given.
class PopupGameResult : public Popup
{
  public:
    /// percentDone: the test area's stars (0 to 2); then the model's hammer, polish and size scores.
    virtual void Open(float percentDone, float percentHammer, float percentReflect,
                      float percentIncreaseSize);
    using Popup::Open;

    static void RegisterFields(engine::TypeBuilder<PopupGameResult>& t);
};
