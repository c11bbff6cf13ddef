#pragma once

#include "crafting/testarea/LevelTarget.h"
#include "engine/motion/Animator.h"
#include "engine/object/Ref.h"

/// A target that plays its animation (the animator trigger "Play") a moment after the ball's first
/// touch.
class AnimatingTarget : public LevelTarget
{
  public:
    /// The animator trigger set after the delay.
    static constexpr const char* PlayTrigger = "Play";

    /// The base report first, then the delayed "Play".
    void OnBallInteracted(BallView* ball) override;

    static void RegisterFields(engine::TypeBuilder<AnimatingTarget>& t);

    engine::Ref<engine::Animator> m_animator;
    /// Seconds of scaled time from the touch to "Play".
    float m_delayBeforeAnimation = 1.f;

  protected:
    /// A pending "Play" goes with the target (and so with its area).
    void OnDestroy() override;
};
