#pragma once

#include "crafting/targets/AnimatingTarget.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// A chest the ball opens as its key: the ball sits in the lock, the lid opens after the delay, and
/// the opening animation calls `OnChestOpened`, which lets the coins fly.
class ChestTarget : public AnimatingTarget
{
  public:
    /// The ball goes into the lock, then the animating target's report and delayed "Play".
    void OnBallInteracted(BallView* ball) override;
    /// Called by the opening animation: the coins particle starts.
    void OnChestOpened();

    static void RegisterFields(engine::TypeBuilder<ChestTarget>& t);

    /// The lock the ball sits in.
    engine::Ref<engine::Transform> m_keyParent;
    engine::Ref<engine::SceneObject> m_coinsParticle;
    /// World rotation of the ball in the lock, Euler degrees.
    engine::Vector3 m_eulerAngle;
};
