#pragma once

#include "engine/math/Vector3.h"

#include <LinearMath/btTransform.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace engine
{

class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
class Scene;

/// The physics module's shared state: settings, the worlds, the registered components, the frame-loop
/// hooks and the step itself.
class PhysicsSystem
{
  public:
    struct Settings
    {
        Vector3 gravity{0.0f, -9.81f, 0.0f};
        bool queriesHitTriggers = true;
        std::array<uint32_t, 32> collides; // bit j of row i: layers i and j collide
        Settings() { collides.fill(0xFFFFFFFFu); }
    };
    static Settings& Config();

    static void Add(Collider& c);
    static void Remove(Collider& c);
    static void Add(Rigidbody& b);
    static void Remove(Rigidbody& b);
    static void Add(Joint& j);
    static void Remove(Joint& j);
    /// Colliders in the order they were enabled.
    static const std::vector<Collider*>& Colliders();

    /// Brings a collider's shape up to date with its parameters and lossy scale; false when it has none.
    static bool EnsureShape(Collider& c);
    /// Brings a body's compound, mass and mode up to date (attachments first).
    static void EnsureBody(Rigidbody& b);
    /// The pose of a collider's shape in the world, from its transform now.
    static btTransform ShapePose(const Collider& c);
    /// The collider a contact or child index of a collision object stands for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    /// Marks attachments for a fresh look before the next use.
    static void InvalidateTopology();

    /// One world step of every world, then the pairs are collected.
    static void StepWorlds(float seconds);
    /// Sends the contact, trigger and joint-break callbacks of the last step.
    static void DispatchCallbacks();

    /// Applies the gravity setting to every world.
    static void ApplyGravity();
    /// Back to the start-up state.
    static void Reset();
};

} // namespace engine
