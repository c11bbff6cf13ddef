/*
 * Copies the ball's mesh, material and property values onto the fruit, hides the ball, then lets
 * the base class handle the hit. A missing fruit component or ball component skips only the copy
 * that needs it.
 */
#include "crafting/targets/SeedTarget.h"

#include "crafting/testarea/BallView.h"
#include "engine/object/SceneObject.h"

void SeedTarget::OnBallInteracted(BallView* ball)
{
    if (engine::MeshFilter* fruit = m_fruitMeshFilter.Get())
        if (const engine::MeshFilter* source = ball->MeshFilter())
            fruit->SetSharedMesh(source->SharedMesh());
    if (engine::MeshRenderer* fruit = m_fruitRender.Get())
    {
        if (const engine::MeshRenderer* source = ball->MeshRenderer())
            fruit->SetSharedMaterial(source->SharedMaterial());
        fruit->SetPropertyBlock(ball->MaterialPropertyBlock());
    }
    // Hidden before the base handling, which therefore receives a ball that is already inactive.
    ball->GetSceneObject()->SetActive(false);
    AnimatingTarget::OnBallInteracted(ball);
}

void SeedTarget::RegisterFields(engine::TypeBuilder<SeedTarget>& t)
{
    t.Field("m_fruitRender", &SeedTarget::m_fruitRender);
    t.Field("m_fruitMeshFilter", &SeedTarget::m_fruitMeshFilter);
}
