/*
 * Eases a transform toward a stored target pose, carrying the rate of change in m_velocity and
 * m_deriv from one frame to the next. Setters elsewhere only change the target; the late update
 * does the moving, and IsMoving tells how far is left. ForceApply skips the easing and lands at
 * once.
 */
#include "crafting/camera/SmoothDampTransform.h"

#include "core/imaging/QuaternionUtil.h"
#include "engine/math/MathUtil.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace
{
// Compared with a squared length, so the real distance is about 0.71 units.
constexpr float MovingSqrDistance = 0.5f;
constexpr float MovingDegrees = 1.f;
} // namespace

bool SmoothDampTransform::IsMoving() const
{
    const engine::Transform* transform = GetTransform();
    return (transform->Position() - m_targetPosition).SqrMagnitude() >= MovingSqrDistance ||
           engine::Quaternion::Angle(transform->Rotation(), m_targetRotation) >= MovingDegrees;
}

void SmoothDampTransform::ForceApply()
{
    engine::Transform* transform = GetTransform();
    transform->SetPosition(m_targetPosition);
    transform->SetRotation(m_targetRotation);
    // A leftover rate would push the transform off the target again on the next late update.
    m_velocity = engine::Vector3::Zero();
    m_deriv = engine::Quaternion::Identity();
}

void SmoothDampTransform::OnCreate()
{
    // Starting from its own pose keeps the object still until a target is set, instead of drifting
    // toward the origin.
    m_targetPosition = GetTransform()->Position();
    m_targetRotation = GetTransform()->Rotation();
}

void SmoothDampTransform::OnLateUpdate()
{
    engine::Transform* transform = GetTransform();
    const float dt = engine::Time::DeltaTime();
    // The infinite limit leaves the speed uncapped; m_velocity is both read and updated here.
    transform->SetPosition(engine::Vector3::SmoothDamp(transform->Position(), m_targetPosition, m_velocity,
                                                       m_smoothTimeMove, engine::math::Infinity, dt));
    transform->SetRotation(QuaternionUtil::SmoothDamp(transform->Rotation(), m_targetRotation, m_deriv,
                                                      m_smoothTimeRotation, dt));
}

void SmoothDampTransform::RegisterFields(engine::TypeBuilder<SmoothDampTransform>& t)
{
    t.Field("m_smoothTimeMove", &SmoothDampTransform::m_smoothTimeMove);
    t.Field("m_smoothTimeRotation", &SmoothDampTransform::m_smoothTimeRotation);
    t.Property("TargetPosition", &SmoothDampTransform::TargetPosition,
               &SmoothDampTransform::SetTargetPosition);
    t.Property("TargetRotation", &SmoothDampTransform::TargetRotation,
               &SmoothDampTransform::SetTargetRotation);
    t.Property("IsMoving", &SmoothDampTransform::IsMoving);
}
