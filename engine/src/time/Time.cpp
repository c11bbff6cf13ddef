/*
 * Keeps the engine's frame clock as two running totals, one scaled and capped, one raw, in a
 * single static state. BeginFrame moves both on, by measured time or by an even step when the
 * clock is virtual, and the getters return what it last stored. While the physics flag is set,
 * both delta getters return the fixed step instead. Setters refuse bad values with an error and
 * keep the old one.
 */
#include "engine/time/Time.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <chrono>
#include <cmath>

namespace engine
{
namespace
{
using Clock = std::chrono::steady_clock;

struct TimeState
{
    bool virtualClock = true;
    float timeScale = 1.f;
    float fixedDelta = 0.02f;
    float maxDelta = 1.f / 3.f;
    double scaledTime = 0;
    double unscaledTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
    double fixedUnscaledTime = 0;
    Clock::time_point start = Clock::now();
    Clock::time_point lastFrame = Clock::now();
};

TimeState& S()
{
    static TimeState state;
    return state;
}
} // namespace

float Time::DeltaTime()
{
    return S().inPhysicsStep ? S().fixedDelta : S().delta;
}
float Time::UnscaledDeltaTime()
{
    return S().inPhysicsStep ? S().fixedDelta : S().unscaledDelta;
}
float Time::TimeScale()
{
    return S().timeScale;
}

void Time::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0)
    {
        Console::LogError("Time scale must be a finite value of 0 or more, got " + ToText(scale));
        return;
    }
    S().timeScale = scale;
}

float Time::TimeSinceStart()
{
    return static_cast<float>(S().scaledTime);
}
double Time::TimeSinceStartAsDouble()
{
    return S().scaledTime;
}
float Time::UnscaledTime()
{
    return static_cast<float>(S().unscaledTime);
}
double Time::UnscaledTimeAsDouble()
{
    return S().unscaledTime;
}
float Time::RealtimeSinceStartup()
{
    return static_cast<float>(RealtimeSinceStartupAsDouble());
}

double Time::RealtimeSinceStartupAsDouble()
{
    // Under the virtual clock "real" time is the sum of frame steps, so it stands still within a
    // frame and runs repeat exactly.
    if (S().virtualClock)
        return S().unscaledTime;
    return std::chrono::duration<double>(Clock::now() - S().start).count();
}

int64_t Time::FrameCount()
{
    return S().frameCount;
}
float Time::FixedDeltaTime()
{
    return S().fixedDelta;
}

void Time::SetFixedDeltaTime(float seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0)
    {
        Console::LogError("Physics step must be above zero, got " + ToText(seconds));
        return;
    }
    S().fixedDelta = seconds;
}

float Time::MaximumDeltaTime()
{
    return S().maxDelta;
}
bool Time::InPhysicsStep()
{
    return S().inPhysicsStep;
}
void Time::UseVirtualClock(bool useVirtual)
{
    S().virtualClock = useVirtual;
}
bool Time::IsVirtualClock()
{
    return S().virtualClock;
}

void Time::BeginFrame(int targetFrameRate)
{
    TimeState& s = S();
    ++s.frameCount;
    if (s.frameCount == 1)
    {
        // The first frame covers no time, so start-up work sees time 0.
        s.delta = s.unscaledDelta = 0;
        s.lastFrame = Clock::now();
        return;
    }
    double step;
    if (s.virtualClock)
    {
        // A target of 0 or less falls back to 60 frames a second, which also keeps the division
        // valid.
        step = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    }
    else
    {
        auto now = Clock::now();
        step = std::chrono::duration<double>(now - s.lastFrame).count();
        s.lastFrame = now;
    }
    s.unscaledDelta = static_cast<float>(step);
    s.unscaledTime += step;
    // Only the scaled clock is capped, and the cap comes before the scale. A 0.5 s stall at scale
    // 2 with the default cap adds 0.5 to unscaled time but 1/3 * 2 = 0.67 to scaled time.
    double scaled = std::min(step, static_cast<double>(s.maxDelta)) * s.timeScale;
    s.delta = static_cast<float>(scaled);
    s.scaledTime += scaled;
}

void Time::SetInPhysicsStep(bool inStep)
{
    // Each physics step begins by moving the unscaled fixed-step clock one unscaled step on.
    if (inStep && !S().inPhysicsStep)
        S().fixedUnscaledTime += FixedUnscaledDeltaTime();
    S().inPhysicsStep = inStep;
}

float Time::FixedUnscaledDeltaTime()
{
    const TimeState& s = S();
    // At scale 0.5 a 0.02 s step spans 0.04 unscaled seconds. A scale of 0 would divide by zero,
    // so the plain step is returned.
    return s.timeScale > 0.f ? s.fixedDelta / s.timeScale : s.fixedDelta;
}

float Time::FixedUnscaledTime()
{
    return static_cast<float>(S().fixedUnscaledTime);
}

void Time::Reset()
{
    bool virtualClock = S().virtualClock;
    // A fresh state also restarts the real-time origin and the frame count, so the next BeginFrame
    // is a first frame again. Only the clock choice is carried over.
    S() = TimeState{};
    S().virtualClock = virtualClock;
}

} // namespace engine
