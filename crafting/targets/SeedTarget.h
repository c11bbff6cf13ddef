#pragma once

#include "crafting/targets/AnimatingTarget.h"
#include "engine/object/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

/// A seed pod whose fruit takes the ball's look: the ball disappears into the pod, the fruit wears its
/// mesh, material and material values, and the pod's animation plays.
class SeedTarget : public AnimatingTarget
{
  public:
    void OnBallInteracted(BallView* ball) override;

    static void RegisterFields(engine::TypeBuilder<SeedTarget>& t);

    engine::Ref<engine::MeshRenderer> m_fruitRender;
    engine::Ref<engine::MeshFilter> m_fruitMeshFilter;
    /// Kept for the content; the fruit takes the ball's own values.
    engine::MaterialPropertyBlock propertyBlock;
};
