/*
 * Delays the animation trigger after a ball's touch and ties the pending call to this target
 * through its tween id.
 */
#include "crafting/targets/AnimatingTarget.h"

#include "engine/motion/Tweens.h"

void AnimatingTarget::OnBallInteracted(BallView* ball)
{
    LevelTarget::OnBallInteracted(ball);
    // The callback holds its own reference instead of this, and checks it when the delay ends, as
    // the animator may be gone by then.
    engine::Ref<engine::Animator> animator = m_animator;
    engine::Tweens::DelayedCall(m_delayBeforeAnimation,
                                [animator]
                                {
                                    if (engine::Animator* a = animator.Get())
                                        a->SetTrigger(PlayTrigger);
                                })
        ->SetId(engine::TweenId(this));
}

void AnimatingTarget::OnDestroy()
{
    // Uses the same id as the delayed call, so a trigger still waiting is dropped.
    engine::Tweens::Kill(engine::TweenId(this));
    LevelTarget::OnDestroy();
}

void AnimatingTarget::RegisterFields(engine::TypeBuilder<AnimatingTarget>& t)
{
    t.Field("m_animator", &AnimatingTarget::m_animator);
    t.Field("m_delayBeforeAnimation", &AnimatingTarget::m_delayBeforeAnimation);
}
