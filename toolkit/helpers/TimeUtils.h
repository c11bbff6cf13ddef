#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace TamselExtra
{

/// The toolkit's tick and duration helpers (a tick is 100 ns); not the application core's TimeUtils.
class TimeUtils
{
  public:
    TimeUtils() = delete;

    /// Whether a date is local, UTC or neither.
    enum class DateKind
    {
        Unspecified = 0,
        Utc = 1,
        Local = 2
    };

    /// A date as ticks since midnight of 1 January of year 1, with its kind.
    struct DateTime
    {
        int64_t ticks = 0;
        DateKind kind = DateKind::Unspecified;

        friend bool operator==(const DateTime&, const DateTime&) = default;
    };

    /// Times a piece of work and logs how long it took.
    class QuickStopwatch
    {
      public:
        /// Starts timing at once.
        explicit QuickStopwatch(std::string label);
        /// Stops (once), logs "<label> took <n> ms" and returns the whole milliseconds; later calls
        /// report the same total.
        int64_t StopAndPrint();

        std::string label;

      private:
        std::chrono::steady_clock::time_point m_start;
        std::chrono::steady_clock::duration m_elapsed{};
        bool m_running = true;
    };

    /// Ticks of the present UTC date and time since 1 January of year 1.
    static int64_t CurrentTime();
    /// Total seconds of that many ticks.
    static float TickToSecond(int64_t ticks);
    /// Ticks of that many hours, rounded to a whole millisecond (halves away from zero); throws
    /// std::invalid_argument for NaN and std::overflow_error beyond the span range.
    static int64_t HourToTick(float hour);
    /// As HourToTick, for minutes.
    static int64_t MinuteToTick(float min);
    /// As HourToTick, for seconds.
    static int64_t SecondToTick(float sec);
    /// Up to maxUnits non-zero parts among days, hours, minutes and seconds ("1d 1h").
    static std::string UnitsString(int64_t ticks, int maxUnits = 2);
    /// date rounded down to a multiple of roundTicks, same kind; a step of 0 or less leaves it unchanged.
    static DateTime Trim(DateTime date, int64_t roundTicks);
    /// A stopwatch already running.
    static QuickStopwatch BeginStopwatch(std::string_view label);
};

} // namespace TamselExtra
