/*
 * Checks the calendar arithmetic of LocalDateTime against dates whose parts and weekdays are
 * known, then its reading of the current time. FromParts gives an empty result for parts that name
 * no real moment. For the current time the wall clock is set by hand, under a World that puts it
 * back when it is destroyed.
 */
#include "engine/time/LocalDateTime.h"
#include "engine/testing/World.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

namespace
{
using engine::LocalDateTime;

TEST(LocalDateTimeTest, PartsRoundTripOverLeapDaysCenturiesAndTheFirstYear)
{
    struct Row
    {
        int y, mo, d, h, mi, s, weekday;
    };
    // Weekdays count from Sunday as 0: 27 December 2026 is a Sunday, and 1 January of year 1 is a
    // Monday when the Gregorian calendar is carried backwards.
    for (const Row r :
         {Row{1970, 1, 1, 0, 0, 0, 4}, Row{2024, 2, 29, 23, 59, 59, 4}, Row{2000, 3, 1, 12, 0, 0, 3},
          Row{1900, 2, 28, 6, 30, 0, 3}, Row{1, 1, 1, 0, 0, 0, 1}, Row{2026, 12, 27, 8, 5, 7, 0}})
    {
        SCOPED_TRACE(testing::Message() << r.y << "-" << r.mo << "-" << r.d);
        const auto t = LocalDateTime::FromParts(r.y, r.mo, r.d, r.h, r.mi, r.s);
        // Ends the test on an empty result, since the lines below dereference it.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Year(), r.y);
        EXPECT_EQ(t->Month(), r.mo);
        EXPECT_EQ(t->Day(), r.d);
        EXPECT_EQ(t->Hour(), r.h);
        EXPECT_EQ(t->Minute(), r.mi);
        EXPECT_EQ(t->Second(), r.s);
        EXPECT_EQ(t->DayOfWeek(), r.weekday);
    }
    EXPECT_FALSE(LocalDateTime::FromParts(2023, 2, 29, 0, 0, 0)) << "not a leap year";
    EXPECT_FALSE(LocalDateTime::FromParts(2024, 13, 1, 0, 0, 0));
    EXPECT_FALSE(LocalDateTime::FromParts(2024, 1, 1, 24, 0, 0));
    EXPECT_FALSE(LocalDateTime::FromParts(0, 1, 1, 0, 0, 0));
}

TEST(LocalDateTimeTest, ArithmeticCrossesMonthAndYearEnds)
{
    const LocalDateTime t = *LocalDateTime::FromParts(2024, 12, 31, 23, 30, 0);
    const LocalDateTime later = t.AddMinutes(45);
    EXPECT_EQ(later.Year(), 2025);
    EXPECT_EQ(later.Month(), 1);
    EXPECT_EQ(later.Hour(), 0);
    EXPECT_EQ(later.Minute(), 15);
    // 2024 has 366 days, so going back that many from its last day lands on 31 December 2023; 365
    // would give 1 January 2024.
    EXPECT_EQ(t.AddDays(-366).Day(), 31);
    EXPECT_EQ(t.AddHours(24).DayOfWeek(), (t.DayOfWeek() + 1) % 7);
    EXPECT_EQ(t.TimeOfDay(), (23 * 60 + 30) * LocalDateTime::TicksPerMinute);
    EXPECT_EQ(t.Date().Hour(), 0);
}

TEST(LocalDateTimeTest, NowFollowsTheSettableWallClockInLocalTime)
{
    engine::testing::World world;
    engine::WallClock::SetLocalOffsetForTests(2 * 3600);
    // 22:05 plus the two hour offset is 00:05 on the 8th, so the day has to change along with the
    // hour.
    engine::WallClock::SetUtcTicksForTests(LocalDateTime::FromParts(2024, 3, 7, 22, 5, 0)->Ticks());
    const LocalDateTime now = LocalDateTime::Now();
    EXPECT_EQ(now.Day(), 8) << "two hours east of midnight UTC";
    EXPECT_EQ(now.Hour(), 0);
    EXPECT_EQ(now.Minute(), 5);
}

} // namespace
