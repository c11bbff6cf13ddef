#pragma once

#include "engine/time/Routine.h"

#include <functional>
#include <string>

namespace TamselExtra
{

class DummyBehaviour;

/// A reachability check by an HTTP HEAD request, run on a host object "Pinger" (a DummyBehaviour
/// labelled "pinger", made on first use and kept across scene loads).
class NetworkUtils
{
  public:
    /// Sends HEAD to url with a time-out of maxTimeout seconds cut to whole seconds (at least 1: a
    /// time-out of 0 would mean none), logs "Ping <name> succeeded" or "... failed after <maxTimeout,
    /// two decimals>" with the yellow "Ping" prefix, then calls onDone with the outcome: true only for a
    /// final status of 200.
    static engine::RoutineHandle Ping(std::string url, float maxTimeout, std::string pingName,
                                      std::function<void(bool)> onDone = nullptr);
    /// The pinger host (made when missing).
    static DummyBehaviour* Host();
};

} // namespace TamselExtra
