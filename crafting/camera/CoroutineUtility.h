#pragma once

#include "engine/motion/Animator.h"
#include "engine/time/Routine.h"

#include <functional>
#include <string>

/// Frame-driven routines that a caller runs on one of its components.
class CoroutineUtility
{
  public:
    /// Calls action with the elapsed share of animationTime (unscaled time, unclamped) once per frame
    /// after the first, and ends with exactly one action(1); a negative time calls action(1) at once.
    static engine::Routine LerpCoroutine(std::function<void(float)> action, float animationTime);
    /// Scrubs the animator's state over time seconds (backwards when isReverse); forceInitialPose first
    /// plays it at its start (its end when reversed).
    static engine::Routine PlayAnimation(engine::Animator* animator, std::string clipName, float time,
                                         bool forceInitialPose, bool isReverse, int layer);
    /// Ends once the primary button has gone down and then up (both may happen in one frame).
    static engine::Routine WaitForClick();
};
