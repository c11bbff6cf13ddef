/*
 * Turns the end of a group of tweens into a callback by polling once a frame from a routine on the
 * caller's component. Both entry points start a routine that owns its callbacks and lists, and
 * both routines use Drained as the waiting test.
 */
#include "toolkit/components/TweenUtils.h"

#include "engine/object/Component.h"

namespace TamselExtra
{
namespace
{
// One pass of the wait: drops what has ended; true when nothing is left.
bool Drained(TweenUtils::TweenList& list)
{
    // Emptiness is tested before the erase, so the pass that drops the last tween still returns
    // false: a list whose tweens have all ended takes one more frame, while a list empty from the
    // start passes at once.
    if (list.empty())
        return true;
    std::erase_if(list, [](const engine::TweenPtr& t) { return !t || t->IsComplete() || !t->IsActive(); });
    return false;
}

engine::Routine WaitAll(std::function<void()> onComplete, TweenUtils::TweenList list)
{
    while (!Drained(list))
        co_await engine::WaitForNextFrame();
    // Called without a test because TweensWait has already turned away an empty callback.
    onComplete();
}

engine::Routine WaitSeries(std::function<void()> onComplete, std::vector<TweenUtils::TweensFunc> funcs)
{
    for (const auto& f : funcs)
    {
        if (!f)
            continue;
        std::optional<TweenUtils::TweenList> list = f();
        if (!list)
            continue;
        while (!Drained(*list))
            co_await engine::WaitForNextFrame();
    }
    if (onComplete)
        onComplete();
}
} // namespace

engine::RoutineHandle TweenUtils::TweensWait(engine::Component* behaviour, std::function<void()> onComplete,
                                             std::optional<TweenList> tweens)
{
    if (!onComplete)
        return {};
    // Handled before the component check, so without a list the callback comes even when the
    // component is not alive.
    if (!tweens)
    {
        onComplete();
        return {};
    }
    if (!engine::IsAlive(behaviour))
        return {};
    return behaviour->StartRoutine(WaitAll(std::move(onComplete), std::move(*tweens)));
}

engine::RoutineHandle TweenUtils::SeriesTweensWait(engine::Component* behaviour,
                                                   std::function<void()> onComplete,
                                                   std::vector<TweensFunc> tweensFuncs)
{
    if (!engine::IsAlive(behaviour))
        return {};
    return behaviour->StartRoutine(WaitSeries(std::move(onComplete), std::move(tweensFuncs)));
}

} // namespace TamselExtra
