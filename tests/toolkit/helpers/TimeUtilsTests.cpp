/*
 * Checks the interval table, the conversions between ticks and readable times, trimming, the
 * current time and the stopwatch. Times are 64-bit tick counts, and dates count from year 1.
 * CurrentTime is tested both against the running clock and with the clock fixed by the test. The
 * stopwatch is judged by its console lines, so a capture must exist before it prints.
 */
#include "toolkit/helpers/TimeInterval.h"
#include "toolkit/helpers/TimeUtils.h"

#include "engine/core/Console.h"
#include "engine/testing/World.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using TamselExtra::TimeInterval;
using TamselExtra::TimeUtils;

namespace
{
// Ticks in one second; a tick is 100 nanoseconds.
constexpr int64_t Second = 10000000;
}

TEST(HelpersTimeInterval, Table)
{
    // Months and years are fixed lengths: 30 days and 365.25 days of 864000000000 ticks. Twelve
    // months therefore do not add up to a year.
    const struct
    {
        const TimeInterval& interval;
        int64_t ticks;
        const char* name;
        const char* abbr;
    } rows[] = {
        {TimeInterval::Tick, 1, "tick", "tk"},
        {TimeInterval::Ms, 10000, "millisecond", "ms"},
        {TimeInterval::Sec, 10000000, "second", "s"},
        {TimeInterval::Min, 600000000, "minute", "m"},
        {TimeInterval::Hour, 36000000000, "hour", "h"},
        {TimeInterval::Day, 864000000000, "day", "D"},
        {TimeInterval::Month, 25920000000000, "month", "M"},
        {TimeInterval::Year, 315576000000000, "year", "Y"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.interval.ticks, row.ticks);
        EXPECT_EQ(row.interval.name, row.name);
        EXPECT_EQ(row.interval.abbr, row.abbr);
    }
}

TEST(HelpersTimeUtils, UnitsString)
{
    // 90061 seconds is one day, one hour, one minute and one second. Units that are zero are
    // skipped and do not use up the limit, so 3601 seconds with two units gives "1h 1s". Negative
    // spans carry the sign on each unit, and fractions of a second are dropped.
    const struct
    {
        int64_t ticks;
        int maxUnits;
        const char* expected;
    } rows[] = {
        {90061 * Second, 2, "1d 1h"},
        {90061 * Second, 4, "1d 1h 1m 1s"},
        {0, 2, ""},
        {-5400 * Second, 2, "-1h -30m"},
        {3601 * Second, 2, "1h 1s"},
        {59 * Second + Second / 2, 2, "59s"},
        {90061 * Second, 0, ""},
        {172800 * Second, 3, "2d"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TimeUtils::UnitsString(row.ticks, row.maxUnits), row.expected) << row.ticks;
}

TEST(HelpersTimeUtils, SpanConversionsRoundToMilliseconds)
{
    // The value is rounded to whole milliseconds before it becomes ticks: 0.0005 s is half a
    // millisecond and gives 1 ms, or 10000 ticks, while 0.0001 s gives 0.
    const struct
    {
        float value;
        int64_t hours, minutes, seconds;
    } rows[] = {
        {1, 36000000000, 600000000, 10000000},
        {0.0005f, 18000000, 300000, 10000},
        {-1.5f, -54000000000, -900000000, -15000000},
        {0.0001f, 3600000, 60000, 0},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(TimeUtils::HourToTick(row.value), row.hours) << row.value;
        EXPECT_EQ(TimeUtils::MinuteToTick(row.value), row.minutes) << row.value;
        EXPECT_EQ(TimeUtils::SecondToTick(row.value), row.seconds) << row.value;
    }
    // NaN and a span too large for the tick count fail with different exception types.
    EXPECT_THROW(TimeUtils::SecondToTick(NAN), std::invalid_argument);
    EXPECT_THROW(TimeUtils::HourToTick(1e20f), std::overflow_error);
    EXPECT_FLOAT_EQ(TimeUtils::TickToSecond(15000000), 1.5f);
}

TEST(HelpersTimeUtils, TrimKeepsTheKind)
{
    // 10:07:45 on some day, with a five-minute step.
    const int64_t day = 738000LL * 864000000000LL;
    // Since day is a whole number of days, trimming to five minutes must cut 10:07:45 down to
    // 10:05:00.
    const int64_t time = day + (10 * 3600 + 7 * 60 + 45) * Second;
    for (auto kind : {TimeUtils::DateKind::Local, TimeUtils::DateKind::Utc, TimeUtils::DateKind::Unspecified})
    {
        const TimeUtils::DateTime trimmed = TimeUtils::Trim({time, kind}, 300 * Second);
        EXPECT_EQ(trimmed.ticks, day + (10 * 3600 + 5 * 60) * Second);
        EXPECT_EQ(trimmed.kind, kind);
    }
    // A step of zero returns the time unchanged instead of dividing by it.
    EXPECT_EQ(TimeUtils::Trim({time, TimeUtils::DateKind::Utc}, 0).ticks, time);
}

TEST(HelpersTimeUtils, CurrentTimeIsAfterTheUnixEpoch)
{
    // 1 January 2020 in ticks since year 1.
    EXPECT_GT(TimeUtils::CurrentTime(), 637134336000000000LL);
}

TEST(HelpersTimeUtils, CurrentTimeComesFromTheWallClock)
{
    engine::testing::World world;
    // The test clock counts from 1970 while CurrentTime counts from year 1, so zero must come out
    // as the distance between the two.
    engine::WallClock::SetUtcTicksForTests(0);
    EXPECT_EQ(TimeUtils::CurrentTime(), 621355968000000000LL); // 1970-01-01 in ticks since year 1
}

TEST(HelpersTimeUtils, StopwatchLogsAndKeepsItsTotal)
{
    engine::ConsoleCapture capture;
    TimeUtils::QuickStopwatch stopwatch = TimeUtils::BeginStopwatch("load");
    const int64_t first = stopwatch.StopAndPrint();
    // A second stop reports the first total again instead of measuring on.
    const int64_t second = stopwatch.StopAndPrint();
    EXPECT_EQ(first, second);
    const auto lines = capture.Texts(engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 2u);
    const std::string expected =
        "<color=#808080>Stopwatch: </color>load took " + std::to_string(first) + " ms";
    EXPECT_EQ(lines[0], expected);
    EXPECT_EQ(lines[1], expected);
}
