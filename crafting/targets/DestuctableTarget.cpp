/*
 * Holds a set of rigid bodies still until the ball touches the target, then releases them and
 * pushes them away from the ball's position. OnEnable and Explode both get the bodies from Pieces,
 * which searches once and keeps the result.
 */
#include "crafting/targets/DestuctableTarget.h"

#include "crafting/testarea/BallView.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void DestuctableTarget::OnEnable()
{
    LevelTarget::OnEnable();
    // Runs on each enable, so pieces already released are made kinematic again.
    for (const engine::Ref<engine::Rigidbody>& piece : Pieces())
        if (engine::Rigidbody* body = piece.Get())
            body->SetIsKinematic(true);
}

void DestuctableTarget::OnBallInteracted(BallView* ball)
{
    LevelTarget::OnBallInteracted(ball);
    Explode(ball->GetTransform()->Position());
}

void DestuctableTarget::Explode(const engine::Vector3& position)
{
    for (const engine::Ref<engine::Rigidbody>& piece : Pieces())
    {
        engine::Rigidbody* body = piece.Get();
        if (!body)
            continue;
        // Must come before the force, since a kinematic body does not respond to forces.
        body->SetIsKinematic(false);
        body->AddExplosionForce(explosionForce, position, explosionRadius);
    }
}

const std::vector<engine::Ref<engine::Rigidbody>>& DestuctableTarget::Pieces()
{
    if (m_piecesFound)
        return m_pieces;
    // Set before the store is checked, so a missing store is warned about once and then gives an
    // empty list. Bodies added to the store after the first call are not picked up.
    m_piecesFound = true;
    engine::SceneObject* store = rigidBodiesStore.Get();
    if (!store)
    {
        engine::Console::LogWarning("DestuctableTarget: no pieces to break into on '" +
                                    GetSceneObject()->Name() + "'");
        return m_pieces;
    }
    for (engine::Rigidbody* body : store->GetComponentsInChildren<engine::Rigidbody>(true))
        m_pieces.emplace_back(body);
    return m_pieces;
}

void DestuctableTarget::RegisterFields(engine::TypeBuilder<DestuctableTarget>& t)
{
    t.Field("rigidBodiesStore", &DestuctableTarget::rigidBodiesStore);
    t.Field("explosionForce", &DestuctableTarget::explosionForce);
    t.Field("explosionRadius", &DestuctableTarget::explosionRadius);
}
