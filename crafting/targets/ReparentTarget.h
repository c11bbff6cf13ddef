#pragma once

#include "crafting/testarea/LevelTarget.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// A hoop that takes the ball: it stops, sits at `m_targetParent` turned to `m_targetEulerAngle`, and
/// then the target reports.
class ReparentTarget : public LevelTarget
{
  public:
    void OnBallInteracted(BallView* ball) override;
    /// Authoring command: the ball's seat becomes this target's own transform.
    void ChooseYourTransform();

    /// Stops the ball and seats it at `parent` (local position zero) with these world Euler angles
    /// (degrees). Without a parent the ball stops where it is.
    static void SeatBall(BallView& ball, engine::Transform* parent, const engine::Vector3& worldEuler);

    static void RegisterFields(engine::TypeBuilder<ReparentTarget>& t);

    engine::Ref<engine::Transform> m_targetParent;
    /// World rotation of the seated ball, Euler degrees.
    engine::Vector3 m_targetEulerAngle;
};
