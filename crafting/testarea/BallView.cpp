/*
 * Dresses the ball as the crafted model, then throws it. CloneOf takes over the model's look, and
 * Punch hands the body to physics and raises IsInteractable, which lets OnUpdate turn the ball
 * along its flight. ThrowTestArea lowers that flag when a target reports, which ends the turning.
 */
#include "crafting/testarea/BallView.h"

#include "crafting/model/ModelView.h"
#include "engine/core/Console.h"
#include "engine/object/Transform.h"

void BallView::CloneOf(const ModelView* model, bool changeTransform)
{
    if (!model)
    {
        engine::Console::LogError("BallView: no model to take the look of");
        return;
    }
    if (engine::MeshFilter* filter = meshFilter.Get())
        filter->SetSharedMesh(model->Mesh());
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (const engine::MeshRenderer* source = model->MeshRenderer(); renderer && source)
        renderer->SetSharedMaterial(source->SharedMaterial());
    // Kept as a member too, so MaterialPropertyBlock() returns these values even when the ball has
    // no renderer.
    materialPropertyBlock = model->MaterialPropertyBlock();
    if (renderer)
        renderer->SetPropertyBlock(materialPropertyBlock);
    if (changeTransform)
    {
        GetTransform()->SetLocalScale(model->GetTransform()->LocalScale());
        GetTransform()->SetRotation(model->GetTransform()->Rotation());
    }
    if (engine::MeshCollider* collider = meshCollider.Get())
        if (const engine::MeshCollider* source = model->MeshCollider())
            collider->SetSharedMesh(source->SharedMesh());
}

void BallView::Punch(const engine::Vector3& direction, float force)
{
    engine::Rigidbody* body = rb.Get();
    if (!body)
    {
        engine::Console::LogError("BallView: no rigid body to throw");
        return;
    }
    // A kinematic body ignores forces, so it is released before the impulse.
    body->SetIsKinematic(false);
    IsInteractable = true;
    // The direction is not normalised here: (0, 0, 2) with force 3 gives an impulse of 6 along z.
    body->AddForce(direction * force, engine::ForceMode::Impulse);
}

void BallView::OnUpdate()
{
    if (!IsInteractable)
        return;
    const engine::Rigidbody* body = rb.Get();
    if (!body)
        return;
    const engine::Vector3 velocity = body->Velocity();
    if (velocity.Magnitude() < MinOrientSpeed)
        return;
    // A velocity of (0, -3, 4) has length 5, so up becomes (0, -0.6, 0.8).
    GetTransform()->SetUp(velocity.Normalized());
}

void BallView::RegisterFields(engine::TypeBuilder<BallView>& t)
{
    t.Field("meshFilter", &BallView::meshFilter);
    t.Field("meshRenderer", &BallView::meshRenderer);
    t.Field("rb", &BallView::rb);
    t.Field("meshCollider", &BallView::meshCollider);
    t.Field("IsInteractable", &BallView::IsInteractable);
}
