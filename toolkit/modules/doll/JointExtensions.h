#pragma once

#include "engine/math/Quaternion.h"

namespace engine
{
class ConfigurableJoint;
}

namespace TamselExtra::Doll
{

/// Turns a wanted local rotation of a joint's bone into the joint's target rotation.
class JointExtensions
{
  public:
    enum class Space
    {
        Local,
        World
    };

    JointExtensions() = delete;

    /// The world form for joints configured in world space, else the local form.
    static void SetTargetRotation(engine::ConfigurableJoint* joint, engine::Quaternion targetRotation,
                                  engine::Quaternion startRotation);
    /// For joints configured in world space (others get an error line and the same computation).
    static void SetTargetRotationWorld(engine::ConfigurableJoint* joint, engine::Quaternion targetRotation,
                                       engine::Quaternion startRotation);
    /// For joints configured in local space (others get an error line and the same computation).
    static void SetTargetRotationLocal(engine::ConfigurableJoint* joint, engine::Quaternion targetRotation,
                                       engine::Quaternion startRotation);
    /// The target rotation: with W the rotation looking along axis x secondaryAxis with up
    /// (axis x secondaryAxis) x axis, inverse(W) x inverse(target) x start x W; in world space the
    /// target is first brought into the joint's parent's space.
    static void SetTargetRotationInternal(engine::ConfigurableJoint* joint, engine::Quaternion targetRotation,
                                          engine::Quaternion startRotation, Space space);
};

} // namespace TamselExtra::Doll
