/*
 * Converts between ticks and ordinary time units, formats spans, trims dates to a grid and times
 * work with a steady clock. The three conversions to ticks share SpanTicks, which does the
 * rounding and the range checks. Wall-clock time is used only for the current date, so the
 * stopwatch is unaffected by clock changes.
 */
#include "toolkit/helpers/TimeUtils.h"

#include "engine/core/Text.h"
#include "engine/math/Color.h"
#include "engine/time/WallClock.h"
#include "toolkit/helpers/SuperLog.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace TamselExtra
{

namespace
{

constexpr int64_t TicksPerMillisecond = 10000;
constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr int64_t TicksPerDay = 24 * TicksPerHour;
// Ticks from 1 January of year 1 to the Unix epoch.
constexpr int64_t UnixEpochTicks = 621355968000000000LL;

int64_t SpanTicks(double value, double millisecondsPerUnit)
{
    if (std::isnan(value))
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    // The half is added away from zero because the cast below cuts the fraction: 2.5 ms becomes 3
    // and -2.5 ms becomes -3.
    const double rounded = value * millisecondsPerUnit + (value >= 0.0 ? 0.5 : -0.5);
    constexpr double maxMillis =
        static_cast<double>(std::numeric_limits<int64_t>::max() / TicksPerMillisecond);
    constexpr double minMillis =
        static_cast<double>(std::numeric_limits<int64_t>::min() / TicksPerMillisecond);
    // This must come before the cast, since converting an out-of-range double to an integer is
    // undefined; the limits also keep the multiplication by ticks from overflowing.
    if (rounded > maxMillis || rounded < minMillis)
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return static_cast<int64_t>(rounded) * TicksPerMillisecond;
}

} // namespace

TimeUtils::QuickStopwatch::QuickStopwatch(std::string label_)
    : label(std::move(label_)), m_start(std::chrono::steady_clock::now())
{
}

int64_t TimeUtils::QuickStopwatch::StopAndPrint()
{
    // The elapsed time is frozen on the first call; later calls log again but measure nothing new.
    if (m_running)
    {
        m_elapsed = std::chrono::steady_clock::now() - m_start;
        m_running = false;
    }
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(m_elapsed).count();
    SuperLog::Log(engine::Format("{0} took {1} ms", label, ms), nullptr, "Stopwatch", engine::Color::Grey());
    return ms;
}

int64_t TimeUtils::CurrentTime()
{
    return UnixEpochTicks + engine::WallClock::UtcTicks();
}

float TimeUtils::TickToSecond(int64_t ticks)
{
    // Dividing as doubles keeps the fraction, so 15000000 ticks give 1.5.
    return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(TicksPerSecond));
}

int64_t TimeUtils::HourToTick(float hour)
{
    return SpanTicks(hour, 3600000.0);
}

int64_t TimeUtils::MinuteToTick(float min)
{
    return SpanTicks(min, 60000.0);
}

int64_t TimeUtils::SecondToTick(float sec)
{
    return SpanTicks(sec, 1000.0);
}

std::string TimeUtils::UnitsString(int64_t ticks, int maxUnits)
{
    // Truncating division and remainder give negative parts for negative spans (-1h -30m).
    const int64_t parts[] = {ticks / TicksPerDay, (ticks / TicksPerHour) % 24, (ticks / TicksPerMinute) % 60,
                             (ticks / TicksPerSecond) % 60};
    static constexpr const char* units[] = {"d", "h", "m", "s"};
    std::string out;
    int written = 0;
    for (int i = 0; i < 4 && written < maxUnits; ++i)
    {
        // Zero parts are skipped without using up maxUnits: one day and one minute gives "1d 1m".
        // A span under one second gives an empty string.
        if (parts[i] == 0)
            continue;
        if (written > 0)
            out += ' ';
        out += engine::ToText(static_cast<long long>(parts[i])) + units[i];
        ++written;
    }
    return out;
}

TimeUtils::DateTime TimeUtils::Trim(DateTime date, int64_t roundTicks)
{
    // A zero step would divide by zero; a negative one has no meaning as a grid.
    if (roundTicks <= 0)
        return date;
    // Taking off the remainder lands on the grid: 25 ticks with a step of 10 become 20.
    date.ticks -= date.ticks % roundTicks;
    return date;
}

TimeUtils::QuickStopwatch TimeUtils::BeginStopwatch(std::string_view label)
{
    return QuickStopwatch(std::string(label));
}

} // namespace TamselExtra
