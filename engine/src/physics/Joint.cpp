/*
 * Holds the settings common to joints and records in JointState how far the constraint is out of
 * date. Setters do not touch the constraint: InvalidateJoint asks for a rebuild from the bodies'
 * current poses, InvalidateDrives for a re-apply of limits, drives and break threshold.
 * JointFactory::Ensure acts on these flags and clears them.
 */
#include "engine/physics/Joint.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/physics/Rigidbody.h"
#include "physics/BulletMath.h"
#include "physics/JointState.h"
#include "physics/PhysicsSystem.h"

#include <cmath>

namespace engine
{

Joint::Joint() : m_state(std::make_unique<JointState>()) {}

Joint::~Joint()
{
    PhysicsSystem::Remove(*this);
}

void Joint::SetConnectedBody(Rigidbody* body)
{
    // With null, JointFactory links the joint to Bullet's fixed body, which anchors it to the
    // world.
    m_connectedBody = body;
    InvalidateJoint();
}

void Joint::SetAnchor(const Vector3& anchor)
{
    if (!bullet::IsFinite(anchor))
    {
        Console::LogError("Joint anchor must be finite; ignored");
        return;
    }
    m_anchor = anchor;
    InvalidateJoint();
}

void Joint::SetAxis(const Vector3& axis)
{
    if (!bullet::IsFinite(axis) || axis.SqrMagnitude() < 1e-12f)
    {
        Console::LogError("Joint axis must be finite and not zero; ignored");
        return;
    }
    m_axis = axis;
    InvalidateJoint();
}

void Joint::SetBreakForce(float force)
{
    // Infinity passes this test and makes the joint unbreakable.
    if (std::isnan(force) || force < 0.0f)
    {
        Console::LogError("Joint break force must not be negative or NaN; ignored");
        return;
    }
    m_breakForce = force;
    InvalidateDrives();
}

void Joint::SetEnableCollision(bool enable)
{
    // Bullet takes this choice when the constraint is added to its world, so a change needs a
    // rebuild.
    m_enableCollision = enable;
    InvalidateJoint();
}

bool Joint::IsBroken() const
{
    return m_state->broken;
}

void Joint::InvalidateJoint()
{
    m_state->dirty = true;
}

void Joint::InvalidateDrives()
{
    m_state->drivesDirty = true;
}

void Joint::OnEnable()
{
    PhysicsSystem::Add(*this);
}

void Joint::OnDisable()
{
    PhysicsSystem::Remove(*this);
}

void Joint::RegisterFields(TypeBuilder<Joint>& type)
{
    type.Field("m_connectedBody", &Joint::m_connectedBody);
    type.Field("m_anchor", &Joint::m_anchor);
    type.Field("m_axis", &Joint::m_axis);
    type.Field("m_breakForce", &Joint::m_breakForce);
    type.Field("m_enableCollision", &Joint::m_enableCollision);
}

} // namespace engine
