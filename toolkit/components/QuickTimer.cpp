/*
 * Runs a two-stage timer as a routine whenever the component is enabled and not blocked: a delay,
 * onStart, the main wait, then onComplete. Both stages share Wait, each with its own type and a
 * value fetched from Rnd when the stage begins.
 */
#include "toolkit/components/QuickTimer.h"

#include "engine/content/TypeBuilder.h"
#include "toolkit/components/WaitForSecondsScaled.h"

#include <cmath>

namespace TamselExtra
{

void QuickTimer::RegisterFields(engine::TypeBuilder<QuickTimer>& t)
{
    t.Field("playOnce", &QuickTimer::playOnce);
    t.Field("delayType", &QuickTimer::delayType);
    t.Field("delay", &QuickTimer::delay);
    t.Field("timerType", &QuickTimer::timerType);
    t.Field("time", &QuickTimer::time);
    t.Field("onStart", &QuickTimer::onStart);
    t.Field("onComplete", &QuickTimer::onComplete);
    t.Property("timeScale", &QuickTimer::TimeScale, &QuickTimer::SetTimeScale);
}

void QuickTimer::OnEnable()
{
    if (!blocked)
        StartRoutine(Run());
}

engine::Routine QuickTimer::Run()
{
    co_await Wait(delayType, delay.Rnd());
    onStart.Invoke();
    co_await Wait(timerType, time.Rnd());
    // Set before onComplete, so a listener that disables and re-enables the component starts no
    // second run. A run stopped earlier leaves the timer unblocked.
    if (playOnce)
        blocked = true;
    onComplete.Invoke();
}

engine::Routine QuickTimer::Wait(WaitType type, float f)
{
    // The first three kinds ignore `f`.
    switch (type)
    {
    case WaitType::EndOfFrame:
        co_await engine::WaitForEndOfFrame();
        break;
    case WaitType::FixedUpdate:
        co_await engine::WaitForPhysicsStep();
        break;
    case WaitType::NextFrame:
        co_await engine::WaitForNextFrame();
        break;
    case WaitType::NextFrames:
        // A value of 2.3 waits three frames; zero or less waits none.
        for (int n = f <= 0.f ? 0 : static_cast<int>(std::ceil(f)); n > 0; --n)
            co_await engine::WaitForNextFrame();
        break;
    case WaitType::Seconds:
        // The time scale is passed as a function, so the wait can read a value changed while it
        // runs.
        co_await WaitForSecondsScaled(f, [this] { return m_timeScale; });
        break;
    case WaitType::SecondsRealtime:
        co_await WaitForSecondsRealtimeScaled(f, [this] { return m_timeScale; });
        break;
    }
}

} // namespace TamselExtra
