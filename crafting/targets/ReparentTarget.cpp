/*
 * Stops the ball, moves it onto a seat transform and only then passes the hit to the base target.
 * The seating is a static helper that works from its arguments alone, so it can be used without a
 * target.
 */
#include "crafting/targets/ReparentTarget.h"

#include "crafting/testarea/BallView.h"
#include "engine/core/Console.h"

void ReparentTarget::OnBallInteracted(BallView* ball)
{
    SeatBall(*ball, m_targetParent.Get(), m_targetEulerAngle);
    LevelTarget::OnBallInteracted(ball);
}

void ReparentTarget::ChooseYourTransform()
{
    m_targetParent = GetTransform();
}

void ReparentTarget::SeatBall(BallView& ball, engine::Transform* parent, const engine::Vector3& worldEuler)
{
    if (engine::Rigidbody* body = ball.Rigidbody())
    {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetIsKinematic(true);
    }
    // Checked after the body is stopped, so a missing seat still leaves the ball halted.
    if (!parent)
    {
        engine::Console::LogWarning("ReparentTarget: no seat for the ball; it stops where it is");
        return;
    }
    engine::Transform* transform = ball.GetTransform();
    transform->SetParent(parent, true);
    // The position is local, putting the ball on the parent's origin; the rotation is set in world
    // terms, so the parent's own turn is not added to it.
    transform->SetLocalPosition(engine::Vector3::Zero());
    transform->SetEulerAngles(worldEuler);
}

void ReparentTarget::RegisterFields(engine::TypeBuilder<ReparentTarget>& t)
{
    t.Field("m_targetParent", &ReparentTarget::m_targetParent);
    t.Field("m_targetEulerAngle", &ReparentTarget::m_targetEulerAngle);
    t.Method("ChooseYourTransform", &ReparentTarget::ChooseYourTransform);
}
