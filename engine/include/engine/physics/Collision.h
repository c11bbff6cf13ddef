#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace engine
{

class Collider;
class Rigidbody;
class SceneObject;

/// One point of contact between two colliders, as seen from the receiving side.
struct ContactPoint
{
    /// World point of contact.
    Vector3 point;
    /// World unit normal at the point, pointing from the other collider towards the receiving one.
    Vector3 normal;
    /// The receiving side's collider.
    Collider* thisCollider = nullptr;
    /// The other side's collider.
    Collider* otherCollider = nullptr;
    /// Signed gap between the surfaces in metres (negative when they overlap).
    float separation = 0.0f;
};

/// A contact between the receiver and another collider, delivered to collision listeners. Valid only
/// during the callback.
struct Collision
{
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's rigid body, or null when it is static.
    Rigidbody* rigidbody = nullptr;
    /// The object of the other rigid body when there is one, else of the other collider.
    SceneObject* sceneObject = nullptr;
    /// Contact points of this step (may be empty on exit).
    std::vector<ContactPoint> contacts;
    /// Receiver's velocity minus the other's at the contact, metres per second, taken before the step
    /// that found the contact.
    Vector3 relativeVelocity;
    /// Total impulse the step applied to the receiver at these contacts, newton-seconds.
    Vector3 impulse;
};

} // namespace engine
