#pragma once

#include "engine/motion/Tween.h"
#include "engine/time/Routine.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine
{
class Component;
}

namespace TamselExtra
{

/// Callbacks for when groups of tweens have finished.
class TweenUtils
{
  public:
    using TweenList = std::vector<engine::TweenPtr>;
    using TweensFunc = std::function<std::optional<TweenList>()>;

    TweenUtils() = delete;

    /// On `behaviour`, calls onComplete once every tween of the list has finished: each frame the
    /// missing, completed and inactive ones are dropped, and the call comes in the first pass that
    /// finds the list empty. No list calls at once; no onComplete does nothing.
    static engine::RoutineHandle TweensWait(engine::Component* behaviour, std::function<void()> onComplete,
                                            std::optional<TweenList> tweens);
    /// Runs groups of tweens one after another (each function makes its group when the previous one has
    /// emptied; missing functions and lists are skipped), then calls onComplete when given.
    static engine::RoutineHandle SeriesTweensWait(engine::Component* behaviour,
                                                  std::function<void()> onComplete,
                                                  std::vector<TweensFunc> tweensFuncs);
};

} // namespace TamselExtra
