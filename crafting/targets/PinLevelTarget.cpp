/*
 * Samples a pin's speed and tilt at creation and on each physics step, and keeps the answer in a
 * flag that `IsAffected` returns in between.
 */
#include "crafting/targets/PinLevelTarget.h"

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"

void PinLevelTarget::OnInteracted(BallView* ball)
{
    LevelTarget::OnInteracted(ball);
    Cullback.Raise(static_cast<float>(m_starsAmount), false);
}

void PinLevelTarget::OnCreate()
{
    LevelTarget::OnCreate();
    m_isStanding = Stands();
}

void PinLevelTarget::OnPhysicsStep()
{
    m_isStanding = Stands();
}

bool PinLevelTarget::Stands() const
{
    const engine::Rigidbody* body = rb.Get();
    // Without a body the speed counts as 0, so the tilt alone decides.
    const float speed = body ? body->Velocity().Magnitude() : 0.f;
    const float tilt = engine::Vector3::Angle(GetTransform()->Up(), engine::Vector3::Up());
    // An upright pin sliding at 0.5 does not stand, but does again once it slows below 0.2.
    return speed < StandingSpeed && tilt < StandingAngle;
}

void PinLevelTarget::RegisterFields(engine::TypeBuilder<PinLevelTarget>& t)
{
    t.Field("rb", &PinLevelTarget::rb);
}
