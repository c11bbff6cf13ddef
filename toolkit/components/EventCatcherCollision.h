/*
 * Turns the physics listener's contact callbacks into events. Each override invokes the event of
 * its own stage straight away, inside the callback, and hands on the collision it was given. No
 * contact state is kept and no contact is filtered out.
 */
#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ICollisionListener.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Re-raises its object's 3D contact notices as bound events.
class EventCatcherCollision : public engine::Component, public engine::ICollisionListener
{
  public:
    using CollisionEvent = engine::SceneEvent<const engine::Collision&>;

    CollisionEvent onCollisionEnter;
    CollisionEvent onCollisionStay;
    CollisionEvent onCollisionExit;

    // Handlers get the collision through a const reference, so they cannot change it.
    void OnCollisionEnter(const engine::Collision& collision) override { onCollisionEnter.Invoke(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { onCollisionStay.Invoke(collision); }
    void OnCollisionExit(const engine::Collision& collision) override { onCollisionExit.Invoke(collision); }

    static void RegisterFields(engine::TypeBuilder<EventCatcherCollision>& t);
};

} // namespace TamselExtra
