/*
 * Maps named game events to vibration lengths in milliseconds and sends them to VibratorAndroid.
 * Paint and drop events go through Throttled, each with its own time stamp; the others vibrate on
 * every call.
 */
#include "core/native/Vibrator.h"

#include "core/native/VibratorAndroid.h"
#include "core/startup/GlobalConfigSeam.h"

#include <chrono>
#include <optional>

namespace
{
// Monotonic seconds: a wall-clock change (time zone, user setting) must not stall or burst the throttle.
std::optional<double> g_lastPaintTs;
std::optional<double> g_lastDropTs;

double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// With a rate of 0.1 and a stamp of 10.00, a call at 10.05 is skipped (0.1 > 0.05) and one at
// 10.12 vibrates. The first call has no stamp and passes, and a rate of 0 skips nothing.
void Throttled(std::optional<double>& stamp, long long milliseconds)
{
    const double now = Now();
    if (stamp && GlobalConfigSeam::TapticRate() > now - *stamp)
        return;
    // Skipped calls leave the stamp alone; otherwise a steady stream of events would keep pushing
    // it forward and silence itself.
    stamp = now;
    VibratorAndroid::Vibrate(milliseconds);
}
} // namespace

void Vibrator::Tap()
{
    VibratorAndroid::Vibrate(25);
}

void Vibrator::Upgrade()
{
    VibratorAndroid::Vibrate(25);
}

void Vibrator::GearSuccess()
{
    VibratorAndroid::Vibrate(45);
}

void Vibrator::GearIncredible()
{
    VibratorAndroid::Vibrate(75);
}

void Vibrator::PaintCube()
{
    Throttled(g_lastPaintTs, 25);
}

void Vibrator::DropCube()
{
    Throttled(g_lastDropTs, 50);
}

void Vibrator::Select()
{
    VibratorAndroid::Vibrate(50);
}

void Vibrator::Peek()
{
    VibratorAndroid::Vibrate(45);
}

void Vibrator::Pop()
{
    VibratorAndroid::Vibrate(75);
}

void Vibrator::Success()
{
    VibratorAndroid::Vibrate(45);
}

void Vibrator::Cancel()
{
    VibratorAndroid::Vibrate(60);
}

void Vibrator::Fail()
{
    VibratorAndroid::Vibrate(75);
}

void Vibrator::ResetForTests()
{
    g_lastPaintTs.reset();
    g_lastDropTs.reset();
}
