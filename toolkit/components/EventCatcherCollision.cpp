/*
 * Registers the three 3D contact events with the type builder, each under a text key that matches
 * its member name.
 */
#include "toolkit/components/EventCatcherCollision.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra
{

void EventCatcherCollision::RegisterFields(engine::TypeBuilder<EventCatcherCollision>& t)
{
    t.Field("onCollisionEnter", &EventCatcherCollision::onCollisionEnter);
    t.Field("onCollisionStay", &EventCatcherCollision::onCollisionStay);
    t.Field("onCollisionExit", &EventCatcherCollision::onCollisionExit);
}

} // namespace TamselExtra
