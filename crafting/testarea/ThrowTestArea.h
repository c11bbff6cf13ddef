#pragma once

#include "crafting/testarea/AbstractTestArea.h"
#include "crafting/testarea/LevelTarget.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Ref.h"

#include <vector>

class BaseAim;

/// The throw play shared by the throwing areas: pull to aim, release to throw, targets report, the
/// finish follows m_finishDelay seconds after the throw.
class ThrowTestArea : public AbstractTestArea
{
  public:
    const std::vector<engine::Ref<LevelTarget>>& LevelTargets() const { return m_levelTargets; }

    void Initialize() override;
    void DeInitialize() override;

    /// Every frame of a held press: the aim while the pull has force.
    virtual void OnInputDrag();
    /// Every release: the throw when the pull has force, else the tutorial again later.
    virtual void OnInputUp();
    /// A target's report: the ball stops turning and the step bar shows the stars so far.
    virtual void AcceptCullback(float stars, bool isFinalAffected);

    /// True once the ball was thrown (later releases are ignored).
    bool IsThrown() const { return m_isThrown; }

    static void RegisterFields(engine::TypeBuilder<ThrowTestArea>& t);

    engine::Ref<BaseAim> m_aim;
    std::vector<engine::Ref<LevelTarget>> m_levelTargets;
    float m_finishDelay = 3.f;
    float m_forceMultiplier = 1.f;

  private:
    std::vector<std::pair<engine::Ref<LevelTarget>, LevelTarget::CullbackEvent::Token>> m_cullbacks;
    uint64_t m_dragToken = 0;
    uint64_t m_upToken = 0;
    bool m_isThrown = false;
};
