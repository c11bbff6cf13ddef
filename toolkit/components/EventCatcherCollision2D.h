/*
 * Turns the 2D contact callbacks into events. Each override invokes the event of its own stage
 * straight away, inside the callback, and hands on the collision it was given. Nothing is stored
 * between calls, so a stay notice does not depend on an earlier enter.
 */
#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"
#include "engine/physics2d/Collision2D.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Re-raises its object's 2D contact notices as bound events.
class EventCatcherCollision2D : public engine::Component, public engine::ICollision2DListener
{
  public:
    using CollisionEvent2D = engine::SceneEvent<const engine::Collision2D&>;

    CollisionEvent2D onCollisionEnter2D;
    CollisionEvent2D onCollisionStay2D;
    CollisionEvent2D onCollisionExit2D;

    // Handlers get the collision through a const reference, so they cannot change it.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override
    {
        onCollisionEnter2D.Invoke(collision);
    }
    void OnCollisionStay2D(const engine::Collision2D& collision) override
    {
        onCollisionStay2D.Invoke(collision);
    }
    void OnCollisionExit2D(const engine::Collision2D& collision) override
    {
        onCollisionExit2D.Invoke(collision);
    }

    static void RegisterFields(engine::TypeBuilder<EventCatcherCollision2D>& t);
};

} // namespace TamselExtra
