#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// A hidden button that acts after a quick series of taps: clicksNeeded taps, each within
/// maxClickInterval seconds of scaled time of the one before, raise onClicksReached.
class BackdoorButton : public engine::Component, public engine::IPointerClickHandler
{
  public:
    /// What completing a series does besides raising the event.
    enum class Type
    {
        Default = 0,
        ToggleDebug = 1, ///< no action of its own: a host application binds one to the event
        ClearPrefs = 2   ///< deletes every stored preference first
    };

    /// Taps are counted only when set.
    bool backdoorEnabled = true;
    /// Taps in a row needed.
    int clicksNeeded = 5;
    /// Longest pause between two taps of a series, seconds of scaled time.
    float maxClickInterval = 0.3f;
    /// What happens besides the event.
    Type type = Type::Default;
    /// Raised when a series completes.
    engine::SceneEvent<> onClicksReached;
    /// Taps of the current series.
    int clickCounter = 0;
    /// Time of the last tap (scaled seconds); -1 after a reset.
    float lastClick = -1.f;

    /// The tap rule, shared with the game's own backdoor button: a tap at `now` either continues the
    /// series or, after a longer pause, starts a new one. True when this tap completes the series (the
    /// counter is then reset).
    static bool CountTap(int& counter, float& last, int needed, float maxInterval, float now);

    /// One tap at the present scaled time.
    void OnClicked();
    /// Counter 0, last tap -1.
    void ResetClick();
    /// ClearPrefs first for that type, then the event.
    void OnClicksReached();
    /// Deletes every stored preference and writes "Backdoor clear prefs".
    void ClearPrefs();

    void OnPointerClick(engine::PointerEventData& data) override;

    static void RegisterFields(engine::TypeBuilder<BackdoorButton>& t);
};

} // namespace TamselExtra
