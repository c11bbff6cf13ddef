/*
 * Turns joints into Bullet constraints and keeps them up to date. Ensure either refreshes the
 * existing constraint or builds a new one from the bodies' poses; TakeBreak turns a constraint
 * that Bullet has disabled into a broken joint; Release takes the constraint out of its world
 * before freeing it. Body A is the connected or fixed body and body B the joint's own, and the
 * signs in the hinge and drive code depend on that order.
 */
#include "physics/JointFactory.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "physics/BodyState.h"
#include "physics/BulletMath.h"
#include "physics/JointState.h"
#include "physics/PhysicsSystem.h"
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
constexpr float Free[2] = {1.0f, -1.0f}; // lower above upper: the axis is free

// The constraint's own decomposition (XYZ order), so that equilibrium points match its angles.
btVector3 EulerXYZ(const btMatrix3x3& m)
{
    const btScalar fi = m[2][0];
    // m[2][0] is the sine of the middle angle. At 1 or -1 that angle is a right angle and the
    // outer two turn about the same line, so the third is set to 0 and the first carries the whole
    // turn.
    if (fi < 1.0f)
    {
        if (fi > -1.0f)
            return {std::atan2(-m[2][1], m[2][2]), std::asin(m[2][0]), std::atan2(-m[1][0], m[0][0])};
        return {-std::atan2(m[0][1], m[1][1]), -SIMD_HALF_PI, 0.0f};
    }
    return {std::atan2(m[0][1], m[1][1]), SIMD_HALF_PI, 0.0f};
}

// Uses Bullet's limit convention: equal bounds lock the axis, and lower below upper limits it. The
// values lo and hi are read only for Limited.
void SetMotion(btGeneric6DofSpring2Constraint& c, int axis, ConfigurableJointMotion motion, float lo,
               float hi)
{
    switch (motion)
    {
    case ConfigurableJointMotion::Locked:
        c.setLimit(axis, 0.0f, 0.0f);
        break;
    case ConfigurableJointMotion::Limited:
        c.setLimit(axis, lo, hi);
        break;
    case ConfigurableJointMotion::Free:
        c.setLimit(axis, Free[0], Free[1]);
        break;
    }
}

void ApplyFixed(btGeneric6DofSpring2Constraint& c)
{
    for (int i = 0; i < 6; ++i)
        c.setLimit(i, 0.0f, 0.0f);
}

// Bullet's hinge angle runs the other way round from the right-hand angle about the joint's axis.
void ApplyHinge(const HingeJoint& h, btHingeConstraint& c)
{
    if (h.UseLimits())
    {
        const float lo = std::clamp(h.Limits().min, -180.0f, 180.0f) * math::Deg2Rad;
        const float hi = std::clamp(h.Limits().max, -180.0f, 180.0f) * math::Deg2Rad;
        // Negating a range also swaps its ends: limits of -30..90 degrees become -90..30 for
        // Bullet. Taking min and max here lets the two limits come in either order.
        c.setLimit(-std::max(lo, hi), -std::min(lo, hi), 0.9f, 0.3f,
                   std::clamp(h.Limits().bounciness, 0.0f, 1.0f));
    }
    else
    {
        // Written out even when limits are off, because an earlier call may have set them on this
        // same constraint.
        c.setLimit(1.0f, -1.0f);
    }
    // Bullet wants a maximum impulse per step, so the force is multiplied by the step time: 50 at
    // 0.02 s allows an impulse of 1.
    c.enableAngularMotor(h.UseMotor(), -h.Motor().targetVelocity * math::Deg2Rad,
                         std::max(0.0f, h.Motor().force) * Time::FixedDeltaTime());
}

// Hinge springs are torques applied before each step (Bullet's hinge has none of its own).
void ApplyHingeSpring(const HingeJoint& h, btHingeConstraint& c)
{
    if (!h.UseSpring())
        return;
    const float angle = -c.getHingeAngle();
    const btVector3 axis =
        c.getRigidBodyB().getWorldTransform().getBasis() * c.getBFrame().getBasis().getColumn(2);
    const float speed =
        (c.getRigidBodyB().getAngularVelocity() - c.getRigidBodyA().getAngularVelocity()).dot(axis);
    // The spring pulls towards the target and the damper opposes the relative speed, all in
    // radians. With spring 10, damper 1, a target of 90 degrees, angle 0 and speed 2, the torque
    // is 15.7 - 2 = 13.7.
    const float torque =
        std::max(0.0f, h.Spring().spring) * (h.Spring().targetPosition * math::Deg2Rad - angle) -
        std::max(0.0f, h.Spring().damper) * speed;
    c.getRigidBodyB().applyTorque(axis * torque);
    c.getRigidBodyA().applyTorque(-axis * torque);
    // Applying a torque does not wake a sleeping body, so without this the spring would have no
    // effect on it.
    c.getRigidBodyB().activate(true);
}

void ApplyConfigurable(const ConfigurableJoint& j, btGeneric6DofSpring2Constraint& c)
{
    const float l = std::max(0.0f, j.LinearLimit());
    SetMotion(c, 0, j.XMotion(), -l, l);
    SetMotion(c, 1, j.YMotion(), -l, l);
    SetMotion(c, 2, j.ZMotion(), -l, l);
    const float xLo = std::min(j.LowAngularXLimit(), j.HighAngularXLimit()) * math::Deg2Rad;
    const float xHi = std::max(j.LowAngularXLimit(), j.HighAngularXLimit()) * math::Deg2Rad;
    // The middle angle of an XYZ decomposition comes from an arcsine and spans only -90..90
    // degrees, hence the tighter cap than for z.
    const float y = std::clamp(std::fabs(j.AngularYLimit()), 0.0f, 90.0f) * math::Deg2Rad;
    const float z = std::clamp(std::fabs(j.AngularZLimit()), 0.0f, 180.0f) * math::Deg2Rad;
    SetMotion(c, 3, j.AngularXMotion(), xLo, xHi);
    SetMotion(c, 4, j.AngularYMotion(), -y, y);
    SetMotion(c, 5, j.AngularZMotion(), -z, z);

    const JointDrive& drive = j.SlerpDrive();
    const bool on = drive.positionSpring > 0.0f || drive.positionDamper > 0.0f;
    // The drive seeks the body rotation Inverse(target); the constraint measures the body's frame
    // against the other's, so that rotation's angles are the springs' rest points.
    const btVector3 rest = EulerXYZ(btMatrix3x3(bullet::ToBt(Quaternion::Inverse(j.TargetRotation()))));
    // getAngle returns values cached by the last calculation, so they are refreshed from the
    // bodies' present poses before the error is measured.
    c.calculateTransforms();
    for (int i = 0; i < 3; ++i)
    {
        c.enableSpring(3 + i, on);
        if (!on)
            continue;
        float stiffness = std::max(0.0f, drive.positionSpring);
        // With a spring of 100, a maximum force of 20 and an error of 0.5 rad, the stiffness drops
        // to 40, which gives a torque of 20. The 1e-6 bound avoids dividing by an error near zero.
        const float error = std::fabs(rest[i] - c.getAngle(i));
        // A finite maximum force caps the spring's torque at the present error.
        if (std::isfinite(drive.maximumForce) && error > 1e-6f)
            stiffness = std::min(stiffness, std::max(0.0f, drive.maximumForce) / error);
        c.setStiffness(3 + i, stiffness);
        c.setDamping(3 + i, std::max(0.0f, drive.positionDamper));
        c.setEquilibriumPoint(3 + i, rest[i]);
    }
}

void ApplyDrives(Joint& joint, btTypedConstraint& constraint)
{
    // Null for a hinge. Ensure builds a six-axis constraint for the other joint types, so the
    // branches that dereference this have one.
    auto* six = dynamic_cast<btGeneric6DofSpring2Constraint*>(&constraint);
    if (const auto* h = dynamic_cast<const HingeJoint*>(&joint))
        ApplyHinge(*h, static_cast<btHingeConstraint&>(constraint));
    else if (const auto* cj = dynamic_cast<const ConfigurableJoint*>(&joint))
        ApplyConfigurable(*cj, *six);
    else
        ApplyFixed(*six);
    const float force = joint.BreakForce();
    // Bullet compares impulses, not forces: a break force of 500 at a 0.02 s step gives a
    // threshold of 10.
    constraint.setBreakingImpulseThreshold(std::isfinite(force) ? force * Time::FixedDeltaTime()
                                                                : SIMD_INFINITY);
}

Vector3 Perpendicular(const Vector3& v)
{
    // Expects a unit vector. Near the vertical, Up would be almost parallel to v and the cross
    // product too small to give a steady direction, so Forward takes over.
    const Vector3 other = std::fabs(v.y) < 0.9f ? Vector3::Up() : Vector3::Forward();
    return Vector3::Cross(other, v).Normalized();
}
} // namespace

void JointFactory::Ensure(Joint& joint)
{
    JointState& s = joint.State();
    if (s.broken)
        return;
    if (s.constraint && !s.dirty)
    {
        const auto* cj = dynamic_cast<const ConfigurableJoint*>(&joint);
        // The capped stiffness depends on the present error, so a finite maximum force has to be
        // re-applied on every call, even when nothing was edited.
        if (s.drivesDirty || (cj && std::isfinite(cj->SlerpDrive().maximumForce)))
            ApplyDrives(joint, *s.constraint);
        s.drivesDirty = false;
        if (const auto* h = dynamic_cast<const HingeJoint*>(&joint))
            ApplyHingeSpring(*h, *s.Hinge());
        return;
    }
    // Done before the checks below, so a joint whose bodies are not ready is left without a
    // constraint instead of keeping an outdated one.
    Release(joint);
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own || !own->State().registered)
    {
        // Logged once; a successful build clears the flag, so a later loss of the body is reported
        // again.
        if (!s.warnedNoBody)
            Console::LogError(Format("Joint on '{0}' needs an enabled Rigidbody on its object",
                                     joint.GetSceneObject()->Name()));
        s.warnedNoBody = true;
        return;
    }
    Rigidbody* other = joint.ConnectedBody();
    // An unregistered connected body is waited for without a message. The constraint stays null,
    // so a later call tries again.
    if (other && !other->State().registered)
        return;
    // Both bodies are brought up to date before their worlds and poses are read below.
    PhysicsSystem::EnsureBody(*own);
    if (other)
        PhysicsSystem::EnsureBody(*other);
    PhysicsWorld* world = own->State().world;
    if (!world || (other && other->State().world != world))
    {
        if (other)
            Console::LogError("A joint cannot connect bodies of different scenes");
        return;
    }

    const Transform& t = *joint.GetTransform();
    Vector3 axis = joint.Axis();
    Vector3 secondary;
    const auto* configurable = dynamic_cast<const ConfigurableJoint*>(&joint);
    const bool worldAxes = configurable && configurable->ConfiguredInWorldSpace();
    if (!worldAxes)
        axis = t.TransformDirection(axis);
    axis = axis.Normalized();
    if (configurable)
        secondary =
            worldAxes ? configurable->SecondaryAxis() : t.TransformDirection(configurable->SecondaryAxis());
    // Removes the part that lies along the axis, as the frame needs perpendicular columns.
    secondary = Vector3::ProjectOnPlane(secondary, axis).Normalized();
    // A unit vector has squared length 1, so a value below 0.5 means nothing was left to
    // normalise: the secondary axis was parallel to the axis or not given.
    if (secondary.SqrMagnitude() < 0.5f)
        secondary = Perpendicular(axis);
    const Vector3 third = Vector3::Cross(axis, secondary);
    // btMatrix3x3 takes its elements row by row, so the three vectors end up as its columns.
    btMatrix3x3 basis(axis.x, secondary.x, third.x, axis.y, secondary.y, third.y, axis.z, secondary.z,
                      third.z);
    const btTransform frame(basis, bullet::ToBt(t.TransformPoint(joint.Anchor())));

    // The other side is body A so the constraint's angles measure the own body against it.
    btRigidBody& b = *own->State().body;
    btRigidBody& a = other ? *other->State().body : btTypedConstraint::getFixedBody();
    // One world frame is expressed in the space of each body. The two copies coincide at build
    // time, which makes the present pose the joint's zero position.
    const btTransform inA = a.getWorldTransform().inverse() * frame;
    const btTransform inB = b.getWorldTransform().inverse() * frame;
    if (dynamic_cast<const HingeJoint*>(&joint))
    {
        // The hinge turns about the z axis of its frames: put the joint's axis there.
        btMatrix3x3 hinge(secondary.x, third.x, axis.x, secondary.y, third.y, axis.y, secondary.z, third.z,
                          axis.z);
        // The columns are rotated in a cycle, not swapped in pairs, which keeps the basis
        // right-handed.
        const btTransform hingeFrame(hinge, frame.getOrigin());
        s.constraint =
            std::make_unique<btHingeConstraint>(a, b, a.getWorldTransform().inverse() * hingeFrame,
                                                b.getWorldTransform().inverse() * hingeFrame, false);
    }
    else
    {
        // The rotation order must match EulerXYZ, which supplies the drive's rest angles.
        s.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, inA, inB, RO_XYZ);
    }
    ApplyDrives(joint, *s.constraint);
    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    world->Dynamics().addConstraint(s.constraint.get(), !joint.EnableCollision());
    b.activate(true);
    s.world = world;
    s.ownBody = own;
    s.otherBody = other;
    s.dirty = false;
    s.drivesDirty = false;
    s.warnedNoBody = false;
}

void JointFactory::Release(Joint& joint)
{
    JointState& s = joint.State();
    // The world holds a plain pointer to the constraint, so it must let go before reset frees it.
    if (s.constraint && s.world)
        s.world->Dynamics().removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.world = nullptr;
    s.otherBody = nullptr;
}

bool JointFactory::TakeBreak(Joint& joint)
{
    JointState& s = joint.State();
    // Bullet disables a constraint whose impulse exceeds the breaking threshold, so a disabled one
    // is taken as broken.
    if (!s.constraint || s.broken || s.constraint->isEnabled())
        return false;
    s.broken = true;
    Release(joint);
    return true;
}

} // namespace engine
