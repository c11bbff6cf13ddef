/*
 * Registers the three 2D contact events with the type builder, each under a text key that matches
 * its member name.
 */
#include "toolkit/components/EventCatcherCollision2D.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra
{

void EventCatcherCollision2D::RegisterFields(engine::TypeBuilder<EventCatcherCollision2D>& t)
{
    t.Field("onCollisionEnter2D", &EventCatcherCollision2D::onCollisionEnter2D);
    t.Field("onCollisionStay2D", &EventCatcherCollision2D::onCollisionStay2D);
    t.Field("onCollisionExit2D", &EventCatcherCollision2D::onCollisionExit2D);
}

} // namespace TamselExtra
