/*
 * Seats the ball in the lock before the inherited report and delayed animation, then shows the
 * coins when the animation calls back.
 */
#include "crafting/targets/ChestTarget.h"

#include "crafting/targets/ReparentTarget.h"
#include "engine/object/SceneObject.h"

void ChestTarget::OnBallInteracted(BallView* ball)
{
    // The ball is dereferenced here, so it must not be null.
    ReparentTarget::SeatBall(*ball, m_keyParent.Get(), m_eulerAngle);
    AnimatingTarget::OnBallInteracted(ball);
}

void ChestTarget::OnChestOpened()
{
    if (engine::SceneObject* coins = m_coinsParticle.Get())
        coins->SetActive(true);
}

void ChestTarget::RegisterFields(engine::TypeBuilder<ChestTarget>& t)
{
    t.Field("m_keyParent", &ChestTarget::m_keyParent);
    t.Field("m_coinsParticle", &ChestTarget::m_coinsParticle);
    t.Field("m_eulerAngle", &ChestTarget::m_eulerAngle);
    // Registered by name for the animation's call; renaming it means changing the animation too.
    t.Method("OnChestOpened", &ChestTarget::OnChestOpened);
}
