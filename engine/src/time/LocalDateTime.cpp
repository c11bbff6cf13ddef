/*
 * Converts between calendar parts and a tick count that starts at 1970-01-01 00:00. FromParts
 * validates its input and turns the date into a day number; ToCivil does the reverse, and the
 * year, month and day getters rely on it. Days are split off by rounding down, so times before
 * 1970 work as well.
 */
#include "engine/time/LocalDateTime.h"

#include "engine/time/WallClock.h"

namespace engine
{

namespace
{

// Days from 1970-01-01 of a civil date and back (the era-based algorithm: exact over the whole range).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // The year is taken to begin in March, which puts the leap day at its end; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Five months from March on have 153 days, which gives the month offsets: April is month 1,
    // and (153 + 2) / 5 = 31. The -3 wraps in unsigned arithmetic, but the sum comes out right.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 and day 135080 within it give 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    // Plain division rounds towards zero and would put the tick before 1970 into day 0; this gives
    // day -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

LocalDateTime LocalDateTime::Now()
{
    return LocalDateTime(WallClock::LocalTicks());
}

std::optional<LocalDateTime> LocalDateTime::FromParts(int year, int month, int day, int hour, int minute,
                                                      int second)
{
    // The month is checked before DaysInMonth uses it as an index. Impossible dates such as 29
    // February 2023 are refused and not carried over into March.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return LocalDateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                         second * TicksPerSecond);
}

int64_t LocalDateTime::DayNumber() const
{
    return FloorDiv(m_ticks, TicksPerDay);
}

LocalDateTime::Civil LocalDateTime::ToCivil() const
{
    int64_t z = DayNumber() + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. For day 0, doe is 135080, and (135080 - 92 +
    // 3 - 0) / 365 gives year 369 of era 4, which is 1969 counted from March.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the following calendar year, so the 1969 of that example
    // becomes 1970.
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

int LocalDateTime::Year() const
{
    return ToCivil().year;
}

int LocalDateTime::Month() const
{
    return ToCivil().month;
}

int LocalDateTime::Day() const
{
    return ToCivil().day;
}

int64_t LocalDateTime::TimeOfDay() const
{
    // Never negative, because DayNumber rounds down: one tick before 1970 is the last tick of its
    // day.
    return m_ticks - DayNumber() * TicksPerDay;
}

int LocalDateTime::Hour() const
{
    return static_cast<int>(TimeOfDay() / TicksPerHour);
}

int LocalDateTime::Minute() const
{
    return static_cast<int>(TimeOfDay() % TicksPerHour / TicksPerMinute);
}

int LocalDateTime::Second() const
{
    return static_cast<int>(TimeOfDay() % TicksPerMinute / TicksPerSecond);
}

int LocalDateTime::DayOfWeek() const
{
    // 1970-01-01 was a Thursday (4).
    const int64_t w = (DayNumber() + 4) % 7;
    // Sunday is 0. The remainder is negative for early dates: day -5 gives -1, which becomes 6, a
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

} // namespace engine
