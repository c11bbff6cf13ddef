#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// A hidden gesture: clicksNeeded clicks, each within maxClickInterval of the one before (a sliding
/// window), raise onClicksReached; the ClearPrefs kind first deletes every stored preference.
class BackdoorButton : public engine::Component, public engine::IPointerClickHandler
{
  public:
    /// What reaching the count does besides raising the event.
    enum class Type
    {
        Default = 0,
        ToggleDebug = 1,
        ClearPrefs = 2
    };

    /// Counts clicks at all.
    bool backdoorEnabled = true;
    /// Clicks needed.
    int clicksNeeded = 5;
    /// Largest gap between two counted clicks, seconds of game time.
    float maxClickInterval = 0.3f;
    /// What reaching the count does.
    Type type = Type::Default;
    /// Raised when the count is reached.
    engine::SceneEvent<> onClicksReached;
    /// Clicks counted.
    int clickCounter = 0;
    /// Game time of the last counted click; -1 after a reset.
    float lastClick = -1;

    /// A click at the current game time, when enabled.
    void OnPointerClick(engine::PointerEventData& data) override;
    /// The click rule at `now` seconds of game time.
    void Click(float now);
    /// Counter 0, last click -1.
    void ResetClick();

    static void RegisterFields(engine::TypeBuilder<BackdoorButton>& t);
};
