/*
 * Supplies UTC and local time in ticks of 100 nanoseconds since 1970, and turns local ticks into
 * text and back. Time comes from the system clock unless a test has pinned it; a pinned time can
 * also move along with the engine's unscaled frame time. Local time is UTC plus an offset, taken
 * from the platform or from a test override. The pinned time, follow state and override share one
 * mutex, which each public method takes for itself, so none may be called with it held.
 */
#include "engine/time/WallClock.h"

#include "engine/time/Time.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>

namespace engine
{
namespace
{
struct ClockState
{
    std::mutex lock;
    std::optional<int64_t> fixedUtc; // set by tests
    // Subtracted from the current unscaled time to get the seconds to add to the pinned time.
    double followOrigin = 0;         // unscaled frame time when following began
    bool follow = false;
    std::optional<int64_t> offsetSeconds;
};

ClockState& S()
{
    static ClockState state;
    return state;
}

int64_t SystemUtcTicks()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    // Plain division rounds toward zero, which would put times before 1970 in the wrong day. One
    // second before the epoch, -1 / 86400, must give day -1, not 0; the correction subtracts 1
    // when there is a remainder and the signs differ.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Civil date of a day count since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    // The shift makes day 0 fall on 1 March of year 0. Years then run from March to February, so
    // the leap day comes last and does not disturb the month arithmetic. For day 0 of 1970 this
    // gives era 4, year of era 369, day of year 306, and so 1 January.
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they add one: 369 + 4 * 400 +
    // 1 = 1970.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Day count since 1970-01-01 of a civil date (the inverse of CivilFromDays).
int64_t DaysFromCivil(int year, int month, int day)
{
    const int64_t y = year - (month <= 2);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string Digits(int64_t value, int width)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
    return buffer;
}
} // namespace

std::optional<int64_t> WallClock::ParseLocal(std::string_view text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char tail = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    // The extra %c catches trailing text: a match there makes the count 7, and a short text gives
    // fewer than 6, so both are refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59)
        return std::nullopt;
    const int64_t seconds = DaysFromCivil(y, mo, d) * 86400 + static_cast<int64_t>(h) * 3600 + mi * 60 + sec;
    // The result stays in local time; no offset is taken off.
    return seconds * TicksPerSecond;
}

int64_t WallClock::UtcTicks()
{
    ClockState& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.fixedUtc)
        return SystemUtcTicks();
    int64_t ticks = *s.fixedUtc;
    if (s.follow)
        ticks += static_cast<int64_t>((Time::UnscaledTimeAsDouble() - s.followOrigin) * TicksPerSecond);
    return ticks;
}

int64_t WallClock::LocalOffsetSeconds(int64_t utcTicks)
{
    {
        // The inner block releases the lock before the platform lookup, which needs none of the
        // shared state.
        ClockState& s = S();
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.offsetSeconds)
            return *s.offsetSeconds;
    }
    // Rounding down keeps a fraction of a second before 1970 in the right second.
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks, TicksPerSecond));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff;
}

int64_t WallClock::LocalTicks()
{
    const int64_t utc = UtcTicks();
    return utc + LocalOffsetSeconds(utc) * TicksPerSecond;
}

std::string WallClock::Format(int64_t localTicks, std::string_view pattern)
{
    const int64_t totalSeconds = FloorDiv(localTicks, TicksPerSecond);
    const int64_t days = FloorDiv(totalSeconds, 86400);
    const int64_t secondOfDay = totalSeconds - days * 86400;
    int year = 0, month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    // The offset that belongs to this local time: look it up at the matching UTC instant.
    const int64_t offset = LocalOffsetSeconds(localTicks - LocalOffsetSeconds(localTicks) * TicksPerSecond);

    std::string out;
    size_t i = 0;
    // Moves past the token only when it matches, so a failed try leaves the position for the next
    // one. Case matters: "MM" is the month and "mm" the minute.
    auto take = [&](std::string_view token)
    {
        if (pattern.substr(i, token.size()) != token)
            return false;
        i += token.size();
        return true;
    };
    while (i < pattern.size())
    {
        if (take("yyyy"))
            out += Digits(year, 4);
        else if (take("MM"))
            out += Digits(month, 2);
        else if (take("dd"))
            out += Digits(day, 2);
        else if (take("HH"))
            out += Digits(secondOfDay / 3600, 2);
        else if (take("mm"))
            out += Digits(secondOfDay / 60 % 60, 2);
        else if (take("ss"))
            out += Digits(secondOfDay % 60, 2);
        else if (take("zzz"))
        {
            // The sign is written apart so both parts are divided as positive numbers: -12600
            // seconds gives 12600, then 3 and 30, printed as "-03:30".
            const int64_t magnitude = offset < 0 ? -offset : offset;
            out +=
                (offset < 0 ? "-" : "+") + Digits(magnitude / 3600, 2) + ":" + Digits(magnitude / 60 % 60, 2);
        }
        else
            out += pattern[i++];
    }
    return out;
}

std::string WallClock::LocalNowText()
{
    return Format(LocalTicks(), "yyyy-MM-dd HH:mm:ss zzz");
}

void WallClock::SetUtcTicksForTests(int64_t utcTicks)
{
    ClockState& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    s.fixedUtc = utcTicks;
    // Restarting the origin stops frame time that has already passed from being added to the new
    // value.
    s.followOrigin = Time::UnscaledTimeAsDouble();
}

void WallClock::AdvanceForTests(double seconds)
{
    ClockState& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.fixedUtc)
    {
        // With nothing pinned yet, the current system time becomes the base to advance from.
        s.fixedUtc = SystemUtcTicks();
        s.followOrigin = Time::UnscaledTimeAsDouble();
    }
    *s.fixedUtc += static_cast<int64_t>(seconds * TicksPerSecond);
}

void WallClock::FollowVirtualClockForTests(bool follow)
{
    ClockState& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.fixedUtc)
        s.fixedUtc = SystemUtcTicks();
    // Folds the followed time into the pinned value before following stops; otherwise the clock
    // would jump back. After 5 followed seconds the pinned time is 5 seconds later.
    if (s.follow && !follow)
        *s.fixedUtc += static_cast<int64_t>((Time::UnscaledTimeAsDouble() - s.followOrigin) * TicksPerSecond);
    s.follow = follow;
    s.followOrigin = Time::UnscaledTimeAsDouble();
}

void WallClock::SetLocalOffsetForTests(int64_t seconds)
{
    ClockState& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    s.offsetSeconds = seconds;
}

void WallClock::ResetForTests()
{
    ClockState& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    s.fixedUtc.reset();
    s.follow = false;
    s.followOrigin = 0;
    s.offsetSeconds.reset();
}

} // namespace engine
