#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>

namespace engine
{

class Rigidbody;
template <typename T> class TypeBuilder;
struct JointState;

/// Base of the joints: ties the rigid body on its own object to a connected body (or to the world when
/// there is none). The pose of both bodies when the joint is built (its first step, or after the anchor,
/// axis or connected body changed) is its rest pose. A joint breaks when the impulse it applied in one
/// step exceeds breakForce x step: it stops acting, the IJointBreakListener components of its object
/// are told, and the joint component is destroyed at the end of the frame.
class Joint : public Component
{
  public:
    Joint();
    ~Joint() override;

    /// The other body, or null for the world.
    Rigidbody* ConnectedBody() const { return m_connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Anchor point in the own object's space (default zero).
    const Vector3& Anchor() const { return m_anchor; }
    void SetAnchor(const Vector3& anchor);
    /// Main axis in the own object's space (default (1, 0, 0)); a zero or non-finite axis is refused.
    const Vector3& Axis() const { return m_axis; }
    void SetAxis(const Vector3& axis);
    /// Impulse per step over which the joint breaks, in newtons (default infinity: unbreakable).
    float BreakForce() const { return m_breakForce; }
    void SetBreakForce(float force);
    /// Whether the two bodies still collide with each other (default false).
    bool EnableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool enable);
    /// True once the joint broke.
    bool IsBroken() const;

    /// Registers the content fields shared by every joint.
    static void RegisterFields(TypeBuilder<Joint>& type);

    /// Private simulation state (engine internals only).
    JointState& State() const { return *m_state; }
    /// Asks for the joint to be rebuilt from the current poses before the next step.
    void InvalidateJoint();
    /// Asks for the drive values (limits, springs, motors) to be applied again before the next step.
    void InvalidateDrives();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<Rigidbody> m_connectedBody;
    Vector3 m_anchor;
    Vector3 m_axis = Vector3::Right();
    float m_breakForce = math::Infinity;
    bool m_enableCollision = false;
    std::unique_ptr<JointState> m_state;
};

} // namespace engine
