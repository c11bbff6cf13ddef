/*
 * Stores the hinge's limits, spring and motor, and reads the live angle and speed back from the
 * Bullet constraint. Setters only mark the drives dirty, so the constraint keeps its old settings
 * until the next JointFactory::Ensure. Both readings are in degrees and are zero while there is no
 * hinge constraint.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "physics/BodyState.h"
#include "physics/BulletMath.h"
#include "physics/JointState.h"

namespace engine
{

void HingeJoint::SetLimits(const JointLimits& limits)
{
    m_limits = limits;
    InvalidateDrives();
}

void HingeJoint::SetUseLimits(bool use)
{
    m_useLimits = use;
    InvalidateDrives();
}

void HingeJoint::SetSpring(const JointSpring& spring)
{
    m_spring = spring;
    InvalidateDrives();
}

void HingeJoint::SetUseSpring(bool use)
{
    m_useSpring = use;
    InvalidateDrives();
}

void HingeJoint::SetMotor(const JointMotor& motor)
{
    m_motor = motor;
    InvalidateDrives();
}

void HingeJoint::SetUseMotor(bool use)
{
    m_useMotor = use;
    InvalidateDrives();
}

float HingeJoint::Angle() const
{
    // The sign is flipped to match ApplyHinge, which negates the limits and the motor speed.
    btHingeConstraint* c = State().Hinge();
    return c ? -c->getHingeAngle() * math::Rad2Deg : 0.0f;
}

float HingeJoint::Velocity() const
{
    btHingeConstraint* c = State().Hinge();
    if (!c)
        return 0.0f;
    // Column 2 is the z axis of body B's frame, where JointFactory puts the joint's axis. B is the
    // joint's own body, so a positive speed is its right-hand turn relative to A.
    const btVector3 axis =
        c->getRigidBodyB().getWorldTransform().getBasis() * c->getBFrame().getBasis().getColumn(2);
    const btVector3 relative =
        c->getRigidBodyB().getAngularVelocity() - c->getRigidBodyA().getAngularVelocity();
    return relative.dot(axis) * math::Rad2Deg;
}

void HingeJoint::RegisterFields(TypeBuilder<HingeJoint>& type)
{
    type.Field("m_useLimits", &HingeJoint::m_useLimits);
    type.Field("m_useSpring", &HingeJoint::m_useSpring);
    type.Field("m_useMotor", &HingeJoint::m_useMotor);
}

} // namespace engine
