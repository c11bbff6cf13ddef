/*
 * Spreads work over frames: a timed share passed to a callback, an animator state moved by that
 * share, and a wait for a full click. PlayAnimation awaits LerpCoroutine with a callback that
 * turns the share into an animator position. Both run on unscaled time, so changing the time scale
 * does not alter their length.
 */
#include "crafting/camera/CoroutineUtility.h"

#include "engine/input/Input.h"
#include "engine/object/Ref.h"
#include "engine/time/Time.h"

#include <utility>

engine::Routine CoroutineUtility::LerpCoroutine(std::function<void(float)> action, float animationTime)
{
    const float start = engine::Time::UnscaledTime();
    const float end = start + animationTime;
    if (end < engine::Time::UnscaledTime())
    {
        action(1.f);
        co_return;
    }
    co_await engine::WaitForNextFrame{};
    while (true)
    {
        const float now = engine::Time::UnscaledTime();
        // A zero time would divide by zero; its share is complete at once.
        action(animationTime > 0.f ? (now - start) / animationTime : 1.f);
        // The share may pass 1 here: with start 10 and 0.5 seconds, a frame at 10.75 gives 1.5,
        // then the loop ends and the call below brings it back to 1.
        if (end < now)
            break;
        co_await engine::WaitForNextFrame{};
    }
    action(1.f);
}

engine::Routine CoroutineUtility::PlayAnimation(engine::Animator* animator, std::string clipName, float time,
                                                bool forceInitialPose, bool isReverse, int layer)
{
    if (!animator)
        co_return;
    engine::Ref<engine::Animator> target(animator);
    if (forceInitialPose)
        animator->Play(clipName, layer, isReverse ? 1.f : 0.f);
    // Named locals, not temporaries inside the awaited expression: the compiler's coroutine frames
    // would otherwise destroy the callback twice.
    std::function<void(float)> scrub = [target, clipName, isReverse, layer](float t)
    {
        // Checked at each share, since the animator may be destroyed while the routine waits.
        if (target)
            target->Play(clipName, layer, isReverse ? 1.f - t : t);
    };
    engine::Routine lerp = LerpCoroutine(std::move(scrub), time);
    co_await lerp;
}

engine::Routine CoroutineUtility::WaitForClick()
{
    bool wentDown = false;
    while (true)
    {
        if (engine::Input::GetMouseButtonDown(0))
            wentDown = true;
        // A release counts only after a press seen here, so letting go of a button already held at
        // the start does not end the wait.
        if (wentDown && engine::Input::GetMouseButtonUp(0))
            co_return;
        co_await engine::WaitForNextFrame{};
    }
}
