#pragma once

#include "crafting/testarea/LevelTarget.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

/// A target that breaks apart: its pieces hang still until the ball touches it, then fly apart from
/// where the ball is.
class DestuctableTarget : public LevelTarget
{
  public:
    /// The base report first, then the pieces fly apart from the ball.
    void OnBallInteracted(BallView* ball) override;
    /// Frees every piece and pushes it away from `position`.
    void Explode(const engine::Vector3& position);

    static void RegisterFields(engine::TypeBuilder<DestuctableTarget>& t);

    /// The object whose children (inactive ones too) are the pieces.
    engine::Ref<engine::SceneObject> rigidBodiesStore;
    /// Explosion strength (newtons over one physics step, as `Rigidbody::AddExplosionForce`).
    float explosionForce = 0.f;
    /// World units from the ball beyond which a piece is not pushed.
    float explosionRadius = 0.f;

  protected:
    /// Every piece becomes kinematic, so the target stands whole until hit.
    void OnEnable() override;

  private:
    const std::vector<engine::Ref<engine::Rigidbody>>& Pieces();

    std::vector<engine::Ref<engine::Rigidbody>> m_pieces;
    bool m_piecesFound = false;
};
