#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// A hidden gesture: `rate` taps within one second of the first tap of a series raise onClick (a
/// fixed window, not a sliding one).
class TapTapButton : public engine::Component, public engine::IPointerClickHandler
{
  public:
    /// Taps needed.
    int rate = 5;
    /// Raised on the rate-th tap of a series.
    engine::SceneEvent<> onClick;
    /// Taps of the current series.
    int count = 0;
    /// Epoch seconds of the series' first tap (0 after it fired).
    double stamp = 0;

    /// A tap now (epoch seconds of the local clock).
    void OnPointerClick(engine::PointerEventData& data) override;
    /// The tap rule at `now` epoch seconds.
    void Tap(double now);

    static void RegisterFields(engine::TypeBuilder<TapTapButton>& t);
};
