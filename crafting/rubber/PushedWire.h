#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

class BezierSplines;

namespace engine
{
class Material;
class Rigidbody;
class SkinnedMeshRenderer;
} // namespace engine

/// The loose piece left by a cut wire: a chain of bodies under a skinned strip. Pieces of tilted rings
/// are flung off by forces that fade along the chain; pieces of upright rings slide off along one of a
/// few paths first. A piece that has fallen below the floor is frozen two seconds later.
class PushedWire : public engine::Component
{
  public:
    /// World height at or below which a fallen piece freezes.
    static constexpr float FreezeHeight = -0.358f;
    /// Seconds after the push before freezing may be scheduled, and from scheduling to freezing.
    static constexpr float FreezeDelay = 2.f;

    /// The piece's bodies in order along it.
    std::vector<engine::Ref<engine::Rigidbody>> m_rbs;
    /// Force factor along the piece (1 at the first body).
    engine::AnimationCurve m_forceCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    /// Hidden until the first physics step has put the bodies in place.
    engine::Ref<engine::SkinnedMeshRenderer> m_meshRenderer;
    /// Base push force.
    engine::Vector3 m_forsePower;
    /// Shares of the y and x forces given whatever the wire's direction.
    float m_yPushCoef = 0.5f;
    float m_xPushCoef = 0.5f;
    /// Paths for pieces of upright rings.
    std::vector<engine::Ref<BezierSplines>> m_trajectorys;
    /// Share of a path's length the piece covers.
    float m_wireLenght = 0.3f;
    /// Seconds to slide along a path.
    float m_verticalMoveTime = 1.f;
    /// Force given to each body after the slide.
    engine::Vector3 m_afterTrajectoryForce;
    /// Below this absolute cosine between world up and the wire's normal the piece slides.
    float m_straightCos = 0.1f;
    float m_pushTime = 0.f;
    /// Freezing has been scheduled.
    bool m_sliping = false;

    /// Sends a fresh piece away from a wire whose ring has this normal.
    void Push(engine::Vector3 wiresNormal);
    engine::Material* SharedMaterial() const;
    void SetSharedMaterial(engine::Material* material);
    /// The path the slide uses (null before a slide or without paths).
    BezierSplines* ChosenTrajectory() const { return m_chosen.Get(); }
    bool IsSliding() const { return m_isSliding; }

    static void RegisterFields(engine::TypeBuilder<PushedWire>& t);

  protected:
    void OnUpdate() override;

  private:
    void PushByForces(engine::Vector3 wiresNormal);
    void StartSlide();
    engine::Routine ShowAfterPhysicsStep();
    engine::Routine Slide(BezierSplines* path);
    engine::Routine FreezeLater();

    engine::Ref<BezierSplines> m_chosen;
    bool m_isSliding = false;
    bool m_pushed = false;
};
