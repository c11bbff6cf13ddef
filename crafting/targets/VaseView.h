#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

/// A vase on its stand: the ball entering its trigger breaks it into its pieces. Not a level target;
/// the vase area reads `Exploded`.
class VaseView : public engine::Component, public engine::ITriggerListener
{
  public:
    /// Authored beside the pieces; the code leaves it alone.
    engine::Ref<engine::SceneObject> explosionView;
    /// The object whose children (inactive ones too) are the pieces.
    engine::Ref<engine::SceneObject> rigidBodiesStore;
    /// Explosion strength (newtons over one physics step, as `Rigidbody::AddExplosionForce`).
    float explosionForce = 0.f;
    /// World units from the entry point beyond which a piece is not pushed.
    float explosionRadius = 0.f;

    /// True once the ball has broken the vase.
    bool Exploded() const { return m_exploded; }

    /// Frees every piece and pushes it away from `position`. Every call pushes again.
    void Explode(const engine::Vector3& position);

    void OnTriggerEnter(engine::Collider& other) override;

    static void RegisterFields(engine::TypeBuilder<VaseView>& t);

  private:
    const std::vector<engine::Ref<engine::Rigidbody>>& Pieces();

    std::vector<engine::Ref<engine::Rigidbody>> m_pieces;
    bool m_piecesFound = false;
    bool m_exploded = false;
};
