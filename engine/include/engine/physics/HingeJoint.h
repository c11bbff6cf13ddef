#pragma once

#include "engine/physics/Joint.h"

namespace engine
{

/// Angle limits of a hinge, degrees from the rest pose about the axis (right-hand rule in the numbers
/// of the axis, as Quaternion::AngleAxis turns).
struct JointLimits
{
    /// Lowest angle, -180..0 degrees.
    float min = 0.0f;
    /// Highest angle, 0..180 degrees.
    float max = 0.0f;
    /// Restitution at the limit, 0..1.
    float bounciness = 0.0f;
};

/// A spring pulling a hinge towards an angle.
struct JointSpring
{
    /// Stiffness, newton-metres per radian.
    float spring = 0.0f;
    /// Damping, newton-metre-seconds per radian.
    float damper = 0.0f;
    /// Angle the spring pulls to, degrees.
    float targetPosition = 0.0f;
};

/// A motor turning a hinge.
struct JointMotor
{
    /// Target speed, degrees per second.
    float targetVelocity = 0.0f;
    /// Largest torque the motor may use, newton-metres.
    float force = 0.0f;
    /// When true the motor only accelerates and never brakes towards the target speed.
    bool freeSpin = false;
};

/// Lets the body turn about one axis through the anchor, with optional limits, spring and motor.
class HingeJoint : public Joint
{
  public:
    /// Limits, used while UseLimits is true.
    const JointLimits& Limits() const { return m_limits; }
    void SetLimits(const JointLimits& limits);
    bool UseLimits() const { return m_useLimits; }
    void SetUseLimits(bool use);
    /// Spring, used while UseSpring is true.
    const JointSpring& Spring() const { return m_spring; }
    void SetSpring(const JointSpring& spring);
    bool UseSpring() const { return m_useSpring; }
    void SetUseSpring(bool use);
    /// Motor, used while UseMotor is true.
    const JointMotor& Motor() const { return m_motor; }
    void SetMotor(const JointMotor& motor);
    bool UseMotor() const { return m_useMotor; }
    void SetUseMotor(bool use);

    /// Current angle from the rest pose, degrees (0 before the joint is built).
    float Angle() const;
    /// Current angular speed about the axis, degrees per second.
    float Velocity() const;

    /// Registers the content fields.
    static void RegisterFields(TypeBuilder<HingeJoint>& type);

  private:
    JointLimits m_limits;
    bool m_useLimits = false;
    JointSpring m_spring;
    bool m_useSpring = false;
    JointMotor m_motor;
    bool m_useMotor = false;
};

} // namespace engine
