#pragma once

#include "core/events/EventType.h"
#include "core/events/PriorityEventDispatcher.h"

#include <any>

/// The application event bus: keyed by Velmar::EventType, data of any kind (every dispatch of the
/// game passes none). One process-wide instance.
class EventDispatcher : public PriorityEventDispatcher<Velmar::EventType, std::any, Velmar::EventTypeComparer>
{
  public:
    /// The one application bus, created on first use.
    static EventDispatcher& Instance();
};
