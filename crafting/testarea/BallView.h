#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

class ModelView;

/// The ball of a test area: it takes the crafted model's look and is thrown.
class BallView : public engine::Component
{
  public:
    /// Below this speed (units per second) the flight direction is not defined, so the ball keeps its
    /// orientation.
    static constexpr float MinOrientSpeed = 1e-3f;

    engine::Rigidbody* Rigidbody() const { return rb.Get(); }
    engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }
    engine::MeshFilter* MeshFilter() const { return meshFilter.Get(); }
    engine::MeshCollider* MeshCollider() const { return meshCollider.Get(); }
    const engine::MaterialPropertyBlock& MaterialPropertyBlock() const { return materialPropertyBlock; }

    /// Shows the model's own mesh, material and material values (shared, not copied); with
    /// changeTransform the ball also takes the model's local scale and world rotation.
    void CloneOf(const ModelView* model, bool changeTransform);
    /// Releases the ball with an impulse of direction x force.
    void Punch(const engine::Vector3& direction, float force);

    static void RegisterFields(engine::TypeBuilder<BallView>& t);

    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::MeshCollider> meshCollider;
    engine::MaterialPropertyBlock materialPropertyBlock;
    /// False until thrown.
    bool IsInteractable = false;

  protected:
    /// Flies nose first: the up axis follows the velocity.
    void OnUpdate() override;
};
