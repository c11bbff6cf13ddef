#pragma once

#include "engine/math/Quaternion.h"
#include "engine/physics/Joint.h"

namespace engine
{

/// Freedom of one axis of a configurable joint.
enum class ConfigurableJointMotion
{
    Locked,
    Limited,
    Free
};

/// A spring drive: pulls towards a target with a torque of at most maximumForce.
struct JointDrive
{
    /// Stiffness, newton-metres per radian.
    float positionSpring = 0.0f;
    /// Damping, newton-metre-seconds per radian.
    float positionDamper = 0.0f;
    /// Largest torque of the drive, newton-metres (default unlimited).
    float maximumForce = math::Infinity;
};

/// A joint whose six axes are each locked, limited or free, in the joint space spanned by `axis` (x),
/// `secondaryAxis` (y) and their cross product (z). Its slerp drive turns the body towards
/// `targetRotation`, a rotation in joint space relative to the rest pose: the drive seeks the body
/// rotation Inverse(targetRotation) in joint space. Angular Y limits cannot exceed 90 degrees.
class ConfigurableJoint : public Joint
{
  public:
    /// Second axis of joint space in the own object's space (default (0, 1, 0)).
    const Vector3& SecondaryAxis() const { return m_secondaryAxis; }
    void SetSecondaryAxis(const Vector3& axis);
    /// When true, axis and secondaryAxis are world directions instead of own-object directions.
    bool ConfiguredInWorldSpace() const { return m_configuredInWorldSpace; }
    void SetConfiguredInWorldSpace(bool world);

    /// Linear freedom per joint axis (default locked).
    ConfigurableJointMotion XMotion() const { return m_xMotion; }
    void SetXMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion YMotion() const { return m_yMotion; }
    void SetYMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion ZMotion() const { return m_zMotion; }
    void SetZMotion(ConfigurableJointMotion motion);
    /// Angular freedom per joint axis (default free).
    ConfigurableJointMotion AngularXMotion() const { return m_angularXMotion; }
    void SetAngularXMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion AngularYMotion() const { return m_angularYMotion; }
    void SetAngularYMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion AngularZMotion() const { return m_angularZMotion; }
    void SetAngularZMotion(ConfigurableJointMotion motion);
    /// Distance the limited linear axes may move either way, metres.
    float LinearLimit() const { return m_linearLimit; }
    void SetLinearLimit(float limit);
    /// Limits of the limited angular axes, degrees: x from low to high, y and z symmetric.
    float LowAngularXLimit() const { return m_lowAngularXLimit; }
    void SetLowAngularXLimit(float degrees);
    float HighAngularXLimit() const { return m_highAngularXLimit; }
    void SetHighAngularXLimit(float degrees);
    float AngularYLimit() const { return m_angularYLimit; }
    void SetAngularYLimit(float degrees);
    float AngularZLimit() const { return m_angularZLimit; }
    void SetAngularZLimit(float degrees);

    /// The angular drive of all three axes (default: no spring).
    const JointDrive& SlerpDrive() const { return m_slerpDrive; }
    void SetSlerpDrive(const JointDrive& drive);
    /// Rotation the drive seeks, in joint space (default identity).
    const Quaternion& TargetRotation() const { return m_targetRotation; }
    void SetTargetRotation(const Quaternion& rotation);
    /// Mass scales of the own and the connected body in the joint's solving (stored; 1 by default).
    float MassScale() const { return m_massScale; }
    void SetMassScale(float scale);
    float ConnectedMassScale() const { return m_connectedMassScale; }
    void SetConnectedMassScale(float scale);

    /// Registers the content fields.
    static void RegisterFields(TypeBuilder<ConfigurableJoint>& type);

  private:
    Vector3 m_secondaryAxis = Vector3::Up();
    bool m_configuredInWorldSpace = false;
    ConfigurableJointMotion m_xMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion m_yMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion m_zMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion m_angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion m_angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion m_angularZMotion = ConfigurableJointMotion::Free;
    float m_linearLimit = 0.0f;
    float m_lowAngularXLimit = 0.0f;
    float m_highAngularXLimit = 0.0f;
    float m_angularYLimit = 0.0f;
    float m_angularZLimit = 0.0f;
    JointDrive m_slerpDrive;
    Quaternion m_targetRotation = Quaternion::Identity();
    float m_massScale = 1.0f;
    float m_connectedMassScale = 1.0f;
};

} // namespace engine
