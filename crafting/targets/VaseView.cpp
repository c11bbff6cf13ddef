/*
 * Breaks a vase when the ball's body enters its trigger: the pieces become dynamic and are pushed
 * away from that body's position, then the vase is marked as exploded. The pieces are looked up
 * once, on first need.
 */
#include "crafting/targets/VaseView.h"

#include "crafting/testarea/BallView.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/physics/Collider.h"

void VaseView::Explode(const engine::Vector3& position)
{
    for (const engine::Ref<engine::Rigidbody>& piece : Pieces())
    {
        engine::Rigidbody* body = piece.Get();
        if (!body)
            continue;
        body->SetIsKinematic(false);
        body->AddExplosionForce(explosionForce, position, explosionRadius);
    }
    // Set even when no piece was found, so a vase without a store still counts as broken.
    m_exploded = true;
}

void VaseView::OnTriggerEnter(engine::Collider& other)
{
    engine::Rigidbody* body = other.AttachedRigidbody();
    // `BallView` is looked up on the attached body, not on the collider, so a collider on a child
    // of the ball counts too.
    if (!body || !body->GetComponent<BallView>())
        return;
    Explode(body->Position());
}

const std::vector<engine::Ref<engine::Rigidbody>>& VaseView::Pieces()
{
    if (m_piecesFound)
        return m_pieces;
    // Marked before the store is checked, so a missing store is warned about once and later calls
    // just return the empty list.
    m_piecesFound = true;
    engine::SceneObject* store = rigidBodiesStore.Get();
    if (!store)
    {
        engine::Console::LogWarning("VaseView: no pieces to break into on '" + GetSceneObject()->Name() +
                                    "'");
        return m_pieces;
    }
    for (engine::Rigidbody* body : store->GetComponentsInChildren<engine::Rigidbody>(true))
        m_pieces.emplace_back(body);
    return m_pieces;
}

void VaseView::RegisterFields(engine::TypeBuilder<VaseView>& t)
{
    t.Field("explosionView", &VaseView::explosionView);
    t.Field("rigidBodiesStore", &VaseView::rigidBodiesStore);
    t.Field("explosionForce", &VaseView::explosionForce);
    t.Field("explosionRadius", &VaseView::explosionRadius);
    t.Property("Exploded", &VaseView::Exploded);
}
