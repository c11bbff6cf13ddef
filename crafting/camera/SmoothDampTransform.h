#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

/// Eases its transform toward a target pose every frame, after the ordinary per-frame updates.
class SmoothDampTransform : public engine::Component
{
  public:
    engine::Vector3 TargetPosition() const { return m_targetPosition; }
    void SetTargetPosition(const engine::Vector3& position) { m_targetPosition = position; }
    engine::Quaternion TargetRotation() const { return m_targetRotation; }
    void SetTargetRotation(const engine::Quaternion& rotation) { m_targetRotation = rotation; }
    /// Squared distance to the target 0.5 or more, or 1 degree or more from its rotation.
    bool IsMoving() const;
    /// Puts the transform on the target pose and resets the smoothing state.
    void ForceApply();

    static void RegisterFields(engine::TypeBuilder<SmoothDampTransform>& t);

    float m_smoothTimeMove = 0.3f;
    float m_smoothTimeRotation = 0.3f;
    engine::Vector3 m_velocity;
    engine::Quaternion m_deriv = engine::Quaternion::Identity();

  protected:
    void OnCreate() override;
    void OnLateUpdate() override;

  private:
    engine::Vector3 m_targetPosition;
    engine::Quaternion m_targetRotation = engine::Quaternion::Identity();
};
