/*
 * Setters for a joint with separate freedoms per axis, sorted by how much of the constraint an
 * edit affects. Changes to the joint's frame call InvalidateJoint, which makes
 * JointFactory::Ensure rebuild the constraint from the bodies' current poses. Motions, limits, the
 * drive and its target call InvalidateDrives, which re-applies them to the existing constraint.
 * Limits are stored as given; JointFactory orders and clamps them when it applies them.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "physics/BulletMath.h"

namespace engine
{

void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis)
{
    // A squared length below 1e-12 means an axis shorter than 1e-6, too short to give a direction.
    // An axis parallel to the main one is accepted, and JointFactory then picks a perpendicular
    // instead.
    if (!bullet::IsFinite(axis) || axis.SqrMagnitude() < 1e-12f)
    {
        Console::LogError("ConfigurableJoint secondary axis must be finite and not zero; ignored");
        return;
    }
    m_secondaryAxis = axis;
    InvalidateJoint();
}

void ConfigurableJoint::SetConfiguredInWorldSpace(bool world)
{
    // Decides whether the two axes are read as world directions or turned by the object's
    // transform. The anchor is in the object's space either way.
    m_configuredInWorldSpace = world;
    InvalidateJoint();
}

// Axis freedoms and limits only change the constraint's rows, not its frames.
void ConfigurableJoint::SetXMotion(ConfigurableJointMotion motion)
{
    m_xMotion = motion, InvalidateDrives();
}
void ConfigurableJoint::SetYMotion(ConfigurableJointMotion motion)
{
    m_yMotion = motion, InvalidateDrives();
}
void ConfigurableJoint::SetZMotion(ConfigurableJointMotion motion)
{
    m_zMotion = motion, InvalidateDrives();
}
void ConfigurableJoint::SetAngularXMotion(ConfigurableJointMotion motion)
{
    m_angularXMotion = motion, InvalidateDrives();
}
void ConfigurableJoint::SetAngularYMotion(ConfigurableJointMotion motion)
{
    m_angularYMotion = motion, InvalidateDrives();
}
void ConfigurableJoint::SetAngularZMotion(ConfigurableJointMotion motion)
{
    m_angularZMotion = motion, InvalidateDrives();
}
void ConfigurableJoint::SetLinearLimit(float limit)
{
    // Applied as the range -limit..limit. A negative value counts as zero, so a limited axis then
    // behaves as a locked one.
    m_linearLimit = limit, InvalidateDrives();
}
void ConfigurableJoint::SetLowAngularXLimit(float degrees)
{
    // The smaller of the two x limits becomes the lower bound when applied, so low 30 with high
    // -20 gives -20..30.
    m_lowAngularXLimit = degrees, InvalidateDrives();
}
void ConfigurableJoint::SetHighAngularXLimit(float degrees)
{
    m_highAngularXLimit = degrees, InvalidateDrives();
}
void ConfigurableJoint::SetAngularYLimit(float degrees)
{
    // Applied as a symmetric range from the absolute value, capped at 90 degrees: -120 gives
    // -90..90.
    m_angularYLimit = degrees, InvalidateDrives();
}
void ConfigurableJoint::SetAngularZLimit(float degrees)
{
    // Symmetric like the y limit, but capped at 180 degrees.
    m_angularZLimit = degrees, InvalidateDrives();
}
void ConfigurableJoint::SetSlerpDrive(const JointDrive& drive)
{
    m_slerpDrive = drive, InvalidateDrives();
}

void ConfigurableJoint::SetTargetRotation(const Quaternion& rotation)
{
    if (!bullet::IsFinite(rotation))
    {
        Console::LogError("ConfigurableJoint target rotation must be finite; ignored");
        return;
    }
    m_targetRotation = rotation.Normalized();
    InvalidateDrives();
}

void ConfigurableJoint::SetMassScale(float scale)
{
    m_massScale = scale;
}
void ConfigurableJoint::SetConnectedMassScale(float scale)
{
    m_connectedMassScale = scale;
}

void ConfigurableJoint::RegisterFields(TypeBuilder<ConfigurableJoint>& type)
{
    type.Field("m_secondaryAxis", &ConfigurableJoint::m_secondaryAxis);
    type.Field("m_configuredInWorldSpace", &ConfigurableJoint::m_configuredInWorldSpace);
    type.Field("m_xMotion", &ConfigurableJoint::m_xMotion);
    type.Field("m_yMotion", &ConfigurableJoint::m_yMotion);
    type.Field("m_zMotion", &ConfigurableJoint::m_zMotion);
    type.Field("m_angularXMotion", &ConfigurableJoint::m_angularXMotion);
    type.Field("m_angularYMotion", &ConfigurableJoint::m_angularYMotion);
    type.Field("m_angularZMotion", &ConfigurableJoint::m_angularZMotion);
    type.Field("m_linearLimit", &ConfigurableJoint::m_linearLimit);
    type.Field("m_lowAngularXLimit", &ConfigurableJoint::m_lowAngularXLimit);
    type.Field("m_highAngularXLimit", &ConfigurableJoint::m_highAngularXLimit);
    type.Field("m_angularYLimit", &ConfigurableJoint::m_angularYLimit);
    type.Field("m_angularZLimit", &ConfigurableJoint::m_angularZLimit);
    type.Field("m_targetRotation", &ConfigurableJoint::m_targetRotation);
    type.Field("m_massScale", &ConfigurableJoint::m_massScale);
    type.Field("m_connectedMassScale", &ConfigurableJoint::m_connectedMassScale);
}

} // namespace engine
