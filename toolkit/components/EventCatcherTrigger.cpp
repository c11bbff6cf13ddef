/*
 * Registers the three 3D trigger events with the type builder, each under a text key that matches
 * its member name.
 */
#include "toolkit/components/EventCatcherTrigger.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra
{

void EventCatcherTrigger::RegisterFields(engine::TypeBuilder<EventCatcherTrigger>& t)
{
    t.Field("onTriggerEnter", &EventCatcherTrigger::onTriggerEnter);
    t.Field("onTriggerStay", &EventCatcherTrigger::onTriggerStay);
    t.Field("onTriggerExit", &EventCatcherTrigger::onTriggerExit);
}

} // namespace TamselExtra
