/*
 * Registers the three 2D trigger events with the type builder, each under a text key that matches
 * its member name.
 */
#include "toolkit/components/EventCatcherTrigger2D.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra
{

void EventCatcherTrigger2D::RegisterFields(engine::TypeBuilder<EventCatcherTrigger2D>& t)
{
    t.Field("onTriggerEnter2D", &EventCatcherTrigger2D::onTriggerEnter2D);
    t.Field("onTriggerStay2D", &EventCatcherTrigger2D::onTriggerStay2D);
    t.Field("onTriggerExit2D", &EventCatcherTrigger2D::onTriggerExit2D);
}

} // namespace TamselExtra
