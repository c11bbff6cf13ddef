#pragma once

namespace engine
{

class Joint;

/// Builds a joint's Bullet constraint from its parameters and the bodies' current poses.
class JointFactory
{
  public:
    /// Builds or rebuilds the constraint when the joint is dirty and both bodies are ready.
    static void Ensure(Joint& joint);
    /// Removes the constraint from its world (the joint stays registered).
    static void Release(Joint& joint);
    /// True when the constraint broke in the last step (reported once).
    static bool TakeBreak(Joint& joint);
};

} // namespace engine
