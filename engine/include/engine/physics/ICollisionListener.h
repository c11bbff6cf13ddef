#pragma once

namespace engine
{

struct Collision;

/// Implemented by a component that wants the collision callbacks of its object's colliders (and, on the
/// object of a rigid body, of every collider attached to that body). Sent after each physics step.
class ICollisionListener
{
  public:
    virtual ~ICollisionListener() = default;
    /// The first step two colliders touch.
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    /// Every later step they still touch (not while both sides sleep).
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    /// The first step they no longer touch.
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

} // namespace engine
