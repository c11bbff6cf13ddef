#pragma once

namespace engine
{

/// Implemented by a component that wants to know when a joint on its object breaks.
class IJointBreakListener
{
  public:
    virtual ~IJointBreakListener() = default;
    /// After the step in which the joint broke; `breakForce` is the joint's break force in newtons. The
    /// joint component is destroyed at the end of the frame.
    virtual void OnJointBreak(float breakForce) = 0;
};

} // namespace engine
