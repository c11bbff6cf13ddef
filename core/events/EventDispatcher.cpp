/*
 * Holds the application bus as a function-local static.
 */
#include "core/events/EventDispatcher.h"

EventDispatcher& EventDispatcher::Instance()
{
    static EventDispatcher instance;
    return instance;
}
