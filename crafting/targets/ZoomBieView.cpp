/*
 * Drives a body at a constant velocity on each physics step until it explodes, then leaves its
 * motion to the physics. `m_exploded` switches between the two, and nothing here sets it back.
 */
#include "crafting/targets/ZoomBieView.h"

#include "engine/math/Vector3.h"

void ZoomBieView::OnBallInteracted(BallView* ball)
{
    Explode();
    LevelTarget::OnBallInteracted(ball);
}

void ZoomBieView::Explode()
{
    // Set before the body is checked, so the face counts as exploded even without one. It also
    // keeps the next physics step from overwriting the push with the walking velocity.
    m_exploded = true;
    engine::Rigidbody* body = rb.Get();
    if (!body)
        return;
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetConstraints(engine::RigidbodyConstraints::None);
    const engine::Transform* point = explosionPoint.Get();
    body->AddExplosionForce(explosionForce, point ? point->Position() : GetTransform()->Position(),
                            explosionRadius);
}

void ZoomBieView::OnPhysicsStep()
{
    if (m_exploded)
        return;
    // The whole velocity is replaced, so speed from gravity or a bump does not build up during the
    // walk.
    if (engine::Rigidbody* body = rb.Get())
        body->SetVelocity(engine::Vector3(0.f, 0.f, -1.f) * moveSpeed);
}

void ZoomBieView::RegisterFields(engine::TypeBuilder<ZoomBieView>& t)
{
    t.Field("rb", &ZoomBieView::rb);
    t.Field("moveSpeed", &ZoomBieView::moveSpeed);
    t.Field("explosionPoint", &ZoomBieView::explosionPoint);
    t.Field("explosionForce", &ZoomBieView::explosionForce);
    t.Field("explosionRadius", &ZoomBieView::explosionRadius);
    t.Property("Exploded", &ZoomBieView::Exploded);
}
