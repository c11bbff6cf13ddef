#pragma once

namespace engine
{

class Collider;

/// Implemented by a component that wants the trigger callbacks of its object's colliders (and of the
/// colliders attached to its object's rigid body). Sent after each physics step; `other` is the
/// collider on the other side and is valid only during the call.
class ITriggerListener
{
  public:
    virtual ~ITriggerListener() = default;
    /// The first step `other` overlaps a trigger of this pair.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    /// Every later step it still overlaps.
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    /// The first step it no longer overlaps.
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

} // namespace engine
