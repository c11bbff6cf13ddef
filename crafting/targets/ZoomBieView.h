#pragma once

#include "crafting/testarea/LevelTarget.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

/// A walking face: it walks along the world's -z axis until the ball hits it, then bursts off its
/// path, falling and tumbling.
class ZoomBieView : public LevelTarget
{
  public:
    /// True once the ball has hit the face.
    bool Exploded() const { return m_exploded; }

    /// The face bursts first, then the base report.
    void OnBallInteracted(BallView* ball) override;
    /// Frees the face (no longer kinematic, gravity, no constraints) and pushes it away from
    /// `explosionPoint` (its own position without one).
    void Explode();

    static void RegisterFields(engine::TypeBuilder<ZoomBieView>& t);

    engine::Ref<engine::Rigidbody> rb;
    /// Walking speed, units per second.
    float moveSpeed = 0.f;
    engine::Ref<engine::Transform> explosionPoint;
    /// Explosion strength (newtons over one physics step, as `Rigidbody::AddExplosionForce`).
    float explosionForce = 0.f;
    /// World units from the explosion point beyond which nothing is pushed.
    float explosionRadius = 0.f;

  protected:
    /// The walk runs with the simulation, so it covers the same ground on every frame rate.
    void OnPhysicsStep() override;

  private:
    bool m_exploded = false;
};
