/*
 * Turns the 3D trigger callbacks into events. Each override invokes the event of its own stage
 * inside the callback and keeps no record of which colliders are inside.
 */
#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerListener.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Re-raises its object's 3D trigger notices as bound events with the other collider.
class EventCatcherTrigger : public engine::Component, public engine::ITriggerListener
{
  public:
    using TriggerEvent = engine::SceneEvent<engine::Collider*>;

    TriggerEvent onTriggerEnter;
    TriggerEvent onTriggerStay;
    TriggerEvent onTriggerExit;

    // The callback receives a reference but the event carries a pointer, so the address is taken
    // here; a pointer raised this way is not null.
    void OnTriggerEnter(engine::Collider& other) override { onTriggerEnter.Invoke(&other); }
    void OnTriggerStay(engine::Collider& other) override { onTriggerStay.Invoke(&other); }
    void OnTriggerExit(engine::Collider& other) override { onTriggerExit.Invoke(&other); }

    static void RegisterFields(engine::TypeBuilder<EventCatcherTrigger>& t);
};

} // namespace TamselExtra
