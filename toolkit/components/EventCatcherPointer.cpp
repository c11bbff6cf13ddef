/*
 * Registers the five pointer events with the type builder, each under a text key that matches its
 * member name, without an "on" prefix.
 */
#include "toolkit/components/EventCatcherPointer.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra
{

void EventCatcherPointer::RegisterFields(engine::TypeBuilder<EventCatcherPointer>& t)
{
    t.Field("pointerEnter", &EventCatcherPointer::pointerEnter);
    t.Field("pointerDown", &EventCatcherPointer::pointerDown);
    t.Field("pointerClick", &EventCatcherPointer::pointerClick);
    t.Field("pointerUp", &EventCatcherPointer::pointerUp);
    t.Field("pointerExit", &EventCatcherPointer::pointerExit);
}

} // namespace TamselExtra
