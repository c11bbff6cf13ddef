#pragma once

#include "crafting/testarea/AbstractTestArea.h"
#include "engine/content/AnimationCurve.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

#include <vector>

class CutService;
class WireController;

namespace engine
{
class ParticleSystem;
class Transform;
} // namespace engine

/// The wire cutting area: an object wound with rubber wires that the player cuts with a knife. Each
/// cut wire moves the step bar; the last one finishes the level with full marks, then the win
/// particles play and the freed object bounces.
class RubberLevel : public AbstractTestArea
{
  public:
    /// Played once every wire is cut.
    std::vector<engine::Ref<engine::ParticleSystem>> m_winParticles;
    /// Scale factor of the freed object over the bounce (its last key's time is the duration).
    engine::AnimationCurve m_bounceAnim;
    /// Enabled for the cutting phase.
    engine::Ref<CutService> m_cutService;
    /// The wound object.
    engine::Ref<engine::Transform> m_object2CutTransform;
    /// Share of the wires cut, 0..1.
    float m_progress = 0.f;
    /// Wires still uncut.
    int m_wiresCount = 0;

    float TotalStars() const override { return 2.f * m_progress; }
    void Initialize() override;
    void DeInitialize() override;

    /// True once the bounce has ended.
    bool IsBounceDone() const { return m_bounceDone; }

    static void RegisterFields(engine::TypeBuilder<RubberLevel>& t);

  private:
    engine::Routine Play();
    void OnCut(WireController* wire);

    int m_wiresTotal = 0;
    engine::RoutineHandle m_play;
    uint64_t m_cutToken = 0;
    uint64_t m_downToken = 0;
    uint64_t m_upToken = 0;
    bool m_bounceDone = false;
};
