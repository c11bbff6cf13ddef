/*
 * Resolves the configured name to a bus key on enable, subscribes under it, and unsubscribes on
 * disable; events go on to the scene handler with the key alone.
 */
#include "core/events/EventListener.h"

void EventListener::RegisterFields(engine::TypeBuilder<EventListener>& t)
{
    t.Field("eventName", &EventListener::eventName);
    t.Field("priority", &EventListener::priority);
    t.Field("handler", &EventListener::handler);
    t.Field("eventType", &EventListener::eventType);
}

EventDispatcher::Handler EventListener::Bound()
{
    // Adding and removing each build a fresh handler; they match because equality compares the
    // target object and method, not the callable.
    return EventDispatcher::Handler::Bind(this, &EventListener::OnEvent, "EventListener.OnEvent");
}

void EventListener::OnEnable()
{
    eventType = Velmar::ParseEventType(eventName).value_or(Velmar::EventType::None);
    if (eventType != Velmar::EventType::None)
        EventDispatcher::Instance().AddListener(eventType, Bound(), priority);
}

void EventListener::OnDisable()
{
    if (eventType != Velmar::EventType::None)
        EventDispatcher::Instance().RemoveListener(eventType, Bound());
}

void EventListener::OnEvent(Velmar::EventType key, const std::any&)
{
    handler.Invoke(key);
}
