#pragma once

#include "engine/math/Vector2.h"

#include <vector>

namespace engine
{

class Collider2D;
class SceneObject;

/// One point of a 2D contact, as seen from the receiving side.
struct ContactPoint2D
{
    /// World point of contact (x-y plane): the centre of the overlap.
    Vector2 point;
    /// Unit normal pointing from the other collider towards the receiving one, along the axis of least
    /// overlap.
    Vector2 normal;
    /// Negative overlap depth along the normal.
    float separation = 0.f;
    /// The receiving side's collider.
    Collider2D* collider = nullptr;
    /// The other side's collider.
    Collider2D* otherCollider = nullptr;
};

/// A 2D contact between the receiver and another collider, delivered to 2D collision listeners. Valid
/// only during the callback.
struct Collision2D
{
    /// The other collider.
    Collider2D* collider = nullptr;
    /// The receiving side's collider.
    Collider2D* otherCollider = nullptr;
    /// The other collider's object.
    SceneObject* sceneObject = nullptr;
    /// Contact points of this step (empty on exit).
    std::vector<ContactPoint2D> contacts;
};

/// Implemented by a component that wants the 2D collision notices of its object's 2D colliders.
class ICollision2DListener
{
  public:
    virtual ~ICollision2DListener() = default;
    /// The first step two solid colliders overlap.
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    /// Every later step they still overlap.
    virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
    /// The first step they no longer overlap.
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
};

/// Implemented by a component that wants the 2D trigger notices of its object's 2D colliders; `other`
/// is valid only during the call.
class ITrigger2DListener
{
  public:
    virtual ~ITrigger2DListener() = default;
    /// The first step `other` overlaps a pair with a trigger.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    /// Every later step it still overlaps.
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    /// The first step it no longer overlaps.
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

} // namespace engine
