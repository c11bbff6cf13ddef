#pragma once

#include "engine/time/Routine.h"

namespace GDPR
{

/// Something that hosts routines for objects that are not scene components (the consent root).
class IAsyncProcessor
{
  public:
    virtual ~IAsyncProcessor() = default;
    /// Starts the routine and returns its handle.
    virtual engine::RoutineHandle StartAsync(engine::Routine routine) = 0;
};

} // namespace GDPR
