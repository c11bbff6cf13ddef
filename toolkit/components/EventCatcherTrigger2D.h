/*
 * Turns the 2D trigger callbacks into events. Each override invokes the event of its own stage
 * inside the callback and keeps no record of which colliders are inside.
 */
#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Re-raises its object's 2D trigger notices as bound events with the other collider.
class EventCatcherTrigger2D : public engine::Component, public engine::ITrigger2DListener
{
  public:
    using TriggerEvent2D = engine::SceneEvent<engine::Collider2D*>;

    TriggerEvent2D onTriggerEnter2D;
    TriggerEvent2D onTriggerStay2D;
    TriggerEvent2D onTriggerExit2D;

    // The callback receives a reference but the event carries a pointer, so the address is taken
    // here; a pointer raised this way is not null.
    void OnTriggerEnter2D(engine::Collider2D& other) override { onTriggerEnter2D.Invoke(&other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { onTriggerStay2D.Invoke(&other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { onTriggerExit2D.Invoke(&other); }

    static void RegisterFields(engine::TypeBuilder<EventCatcherTrigger2D>& t);
};

} // namespace TamselExtra
