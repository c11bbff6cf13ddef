/*
 * Turns plain callbacks into timed routines. The coroutines in the unnamed namespace hold the
 * loops and waits; the members move their arguments into one of them and start it on this
 * component. Callbacks are taken by value, so they live in the routine's own frame while it is
 * suspended. A func is called unchecked and must be set, while onComplete and callback may be
 * empty.
 */
#include "core/threading/Executor.h"

#include "engine/object/Ref.h"
#include "engine/time/Time.h"

namespace
{
engine::Ref<Executor> g_instance;

engine::Routine Wait(float seconds, bool realtime)
{
    if (realtime)
        co_await engine::WaitForSecondsRealtime(seconds);
    else
        co_await engine::WaitForSeconds(seconds);
}

engine::Routine IERunUpdate(Executor::Action func, float delay)
{
    while (true)
    {
        func();
        co_await engine::WaitForSeconds(delay);
    }
}

engine::Routine IERunLateUpdate(Executor::Action func, float delay)
{
    while (true)
    {
        co_await engine::WaitForSeconds(delay);
        co_await engine::WaitForEndOfFrame();
        func();
    }
}

// With duration 1 and frames of 0.4 s, func gets 0, 0.4 and 0.8; the next sum, 1.2, ends the run.
// A last call with exactly 1 is not guaranteed, so a caller that needs the end state sets it in
// onComplete.
engine::Routine IERun(std::function<void(float)> func, float duration, bool realtime,
                      Executor::Action onComplete)
{
    float elapsed = 0;
    while (true)
    {
        if (elapsed > duration)
        {
            if (onComplete)
                onComplete();
            co_return;
        }
        func(elapsed / duration);
        elapsed += realtime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
}

engine::Routine IEEndOfFrame(Executor::Action func)
{
    co_await engine::WaitForEndOfFrame();
    func();
}

// func receives the nominal period, not the time that really passed, so a late frame does not show
// in its argument.
engine::Routine IEScheduleRepeat(std::function<void(float)> func, float period, bool realtime)
{
    while (true)
    {
        func(period);
        co_await Wait(period, realtime);
    }
}

// With duration 1 and period 0.5, func runs at sums 0, 0.5 and 1, and onComplete follows at 1.5, a
// full period after the last call. The sum counts nominal periods and not measured time, so period
// must be above 0 for it to grow.
engine::Routine IEScheduleRepeatFor(Executor::Action func, float duration, float period, bool realtime,
                                    Executor::Action onComplete)
{
    float elapsed = 0;
    while (true)
    {
        if (elapsed > duration)
        {
            if (onComplete)
                onComplete();
            co_return;
        }
        func();
        co_await Wait(period, realtime);
        elapsed += period;
    }
}

engine::Routine IEWaitUntil(std::function<bool()> condition, Executor::Action callback)
{
    co_await engine::WaitUntil(std::move(condition));
    if (callback)
        callback();
}
} // namespace

void Executor::RegisterFields(engine::TypeBuilder<Executor>&) {}

Executor* Executor::Instance()
{
    return g_instance.Get();
}

void Executor::OnCreate()
{
    // A living instance is not replaced. When it dies, an executor that already exists does not
    // take over; the slot is filled by the next OnCreate.
    if (!g_instance)
        g_instance = engine::Ref<Executor>(this);
}

engine::RoutineHandle Executor::RunUpdate(Action func, float delay)
{
    return StartRoutine(IERunUpdate(std::move(func), delay));
}

engine::RoutineHandle Executor::RunLateUpdate(Action func, float delay)
{
    return StartRoutine(IERunLateUpdate(std::move(func), delay));
}

engine::RoutineHandle Executor::Run(std::function<void(float)> func, float duration, bool realtime,
                                    Action onComplete)
{
    return StartRoutine(IERun(std::move(func), duration, realtime, std::move(onComplete)));
}

engine::RoutineHandle Executor::Delay(float delay, Action callback, bool isRealtime)
{
    return StartRoutine(DoDelay(delay, std::move(callback), isRealtime));
}

engine::Routine Executor::DoDelay(float delay, Action callback, bool isRealtime)
{
    co_await Wait(delay, isRealtime);
    if (callback)
        callback();
}

void Executor::ExecuteOnEndFrame(Action func)
{
    StartRoutine(IEEndOfFrame(std::move(func)));
}

engine::RoutineHandle Executor::ScheduleRepeat(std::function<void(float)> func, float period, bool realtime)
{
    return StartRoutine(IEScheduleRepeat(std::move(func), period, realtime));
}

engine::RoutineHandle Executor::ScheduleRepeat(Action func, float duration, float period, bool realtime,
                                               Action onComplete)
{
    return StartRoutine(
        IEScheduleRepeatFor(std::move(func), duration, period, realtime, std::move(onComplete)));
}

void Executor::WaitUntil(std::function<bool()> condition, Action callback)
{
    StartRoutine(IEWaitUntil(std::move(condition), std::move(callback)));
}
