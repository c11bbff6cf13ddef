#pragma once

#include "services/remote_config/Disposable.h"

#include <functional>

/// One-shot timers in unscaled time, hosted by the frame loop itself (no scene object): the action runs
/// at the end of the first frame whose unscaled time reaches the start time plus the delay. Disposing
/// the returned timer before then cancels it. Main thread.
class UnscaledTimer
{
  public:
    static Disposable Start(float seconds, std::function<void()> action);
};
