/*
 * Runs a screen transition as one routine, with a flag that marks it as running. Transition either
 * refuses the start or launches Run, which covers the screen, waits, runs the caller's work, waits
 * again and uncovers, calling the hooks of the derived class along the way.
 */
#include "toolkit/components/TransitionOverlay.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "toolkit/helpers/SuperLog.h"

namespace TamselExtra
{
namespace
{
// Clears the running flag however the routine ends, also when it is stopped part-way (the overlay's
// object deactivated, the routine stopped): otherwise every later transition would be refused.
struct RunningGuard
{
    // A Ref and not a bare pointer: the flag is a member of the overlay, so it may be written only
    // while the overlay still exists.
    engine::Ref<TransitionOverlay> overlay;
    bool* flag;
    ~RunningGuard()
    {
        if (overlay)
            *flag = false;
    }
};

engine::Routine WaitFor(float seconds, bool realtime)
{
    if (realtime)
        co_await engine::WaitForSecondsRealtime(seconds);
    else
        co_await engine::WaitForSeconds(seconds);
}
} // namespace

void TransitionOverlay::RegisterFields(engine::TypeBuilder<TransitionOverlay>& t)
{
    (void)t;
}

engine::RoutineHandle TransitionOverlay::Transition(YieldFn yield, float inTime, float outTime, float preWait,
                                                    float postWait, bool realtime)
{
    if (m_transitioning)
    {
        SuperLog::Log("Already transitioning", this, "GAME", engine::Color::Red());
        return {};
    }
    return StartRoutine(Run(std::move(yield), inTime, outTime, preWait, postWait, realtime));
}

engine::Routine TransitionOverlay::Run(YieldFn yield, float inTime, float outTime, float preWait,
                                       float postWait, bool realtime)
{
    m_transitioning = true;
    // The guard lives in the coroutine frame, so its destructor runs on normal completion and also
    // when a suspended frame is destroyed.
    const RunningGuard guard{engine::Ref<TransitionOverlay>(this), &m_transitioning};
    OnStartTransition();
    co_await TransitionIn(inTime, realtime);
    if (preWait > 0.f)
        co_await WaitFor(preWait, realtime);
    if (yield)
    {
        engine::Routine work = yield();
        if (work.Valid())
            co_await std::move(work);
        else
            co_await engine::WaitForNextFrame{};
    }
    if (postWait > 0.f)
        co_await WaitFor(postWait, realtime);
    co_await TransitionOut(outTime, realtime);
    // Reached only when the routine runs to its end. The flag is still set during this hook,
    // because the guard clears it afterwards, so a Transition started from inside the hook is
    // refused.
    OnEndTransition();
}

} // namespace TamselExtra
