/*
 * Scores a lane by the targets that are no longer affected, counted afresh on each call, and lifts
 * the ball's rest point by its mesh height.
 */
#include "crafting/testarea/BowlingArea.h"

#include "crafting/testarea/BallView.h"
#include "engine/core/Console.h"
#include "engine/object/Transform.h"
#include "engine/render/Mesh.h"

float BowlingArea::TotalStars() const
{
    const auto& targets = LevelTargets();
    // Leaving here also keeps a zero divisor out of the share below.
    if (targets.empty())
    {
        if (!m_emptyLogged)
            engine::Console::LogError("BowlingArea '" + GetSceneObject()->Name() +
                                      "' has no targets: 0 stars");
        m_emptyLogged = true;
        return 0.f;
    }
    size_t affected = 0;
    for (const engine::Ref<LevelTarget>& target : targets)
        if (const LevelTarget* t = target.Get(); t && t->IsAffected())
            ++affected;
    // Ten targets with four still affected give 1 - 0.4 = 0.6, so 1.2 stars.
    const float progress = 1.f - static_cast<float>(affected) / static_cast<float>(targets.size());
    return 2.f * progress;
}

engine::Vector3 BowlingArea::DefaultPosition() const
{
    engine::Vector3 position = AbstractTestArea::DefaultPosition();
    if (const BallView* ball = Ball())
        if (const engine::MeshFilter* filter = ball->MeshFilter())
            if (const engine::Mesh* mesh = filter->SharedMesh())
                position.y += mesh->GetBounds().Size().y / 1.8f;
    return position;
}
