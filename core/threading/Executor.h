#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/time/Routine.h"

#include <functional>

/// Host of timed routines for code without a scene object of its own. Every operation starts a routine
/// on this component (stopped when its object is destroyed or deactivated) and returns its handle.
/// "Game time" is scaled by the time scale, "real time" is not.
class Executor : public engine::Component
{
  public:
    using Action = std::function<void()>;

    static void RegisterFields(engine::TypeBuilder<Executor>& t);

    /// The first executor created while it lives; null when none is alive.
    static Executor* Instance();

    /// Endless: func, then wait `delay` seconds of game time; the first call is immediate.
    engine::RoutineHandle RunUpdate(Action func, float delay);
    /// Endless: wait `delay` seconds of game time, then the end of that frame, then func.
    engine::RoutineHandle RunLateUpdate(Action func, float delay);
    /// Per frame step func(elapsed / duration) while elapsed <= duration, elapsed growing by the frame
    /// time (real or game); then onComplete.
    engine::RoutineHandle Run(std::function<void(float)> func, float duration, bool realtime,
                              Action onComplete);
    /// Waits `delay` seconds (real time when isRealtime), then calls callback when set.
    engine::RoutineHandle Delay(float delay, Action callback, bool isRealtime);
    /// The routine of Delay, not started (for callers with a host of their own).
    static engine::Routine DoDelay(float delay, Action callback, bool isRealtime);
    /// Calls func at the end of the current frame, after drawing.
    void ExecuteOnEndFrame(Action func);
    /// Endless: func(period), then wait `period` seconds; the first call is immediate.
    engine::RoutineHandle ScheduleRepeat(std::function<void(float)> func, float period, bool realtime);
    /// func every `period` seconds while the summed periods stay within duration, then onComplete.
    engine::RoutineHandle ScheduleRepeat(Action func, float duration, float period, bool realtime,
                                         Action onComplete);
    /// Checks condition at once and then once per frame step; on the first true calls callback.
    void WaitUntil(std::function<bool()> condition, Action callback);

  protected:
    void OnCreate() override;
};
