/*
 * Checks the wall clock while it reads the system time, stands at a set value, or moves with the
 * virtual frame clock, and the text made from it. Ticks are units of 100 ns counted from 1970, and
 * local time is the UTC ticks plus an offset in seconds. The overrides are static; destroying a
 * World clears them, so a test that sets them owns one.
 */
#include "engine/time/WallClock.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

using namespace engine;

namespace
{
constexpr int64_t Second = WallClock::TicksPerSecond;
// 2024-02-29 23:59:58 UTC: a leap day just before midnight.
constexpr int64_t LeapDayEvening = 1709251198LL * Second;

class WallClockTest : public ::testing::Test
{
  protected:
    engine::testing::World world;
};

TEST_F(WallClockTest, UnsetItReadsTheSystemClock)
{
    // Nanoseconds divided by 100 give ticks. Taken before the clock under test is read, so that
    // the reading should not be lower.
    const int64_t before = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count() /
                           100;
    const int64_t read = WallClock::UtcTicks();
    EXPECT_GE(read, before);
    EXPECT_LT(read - before, 60 * Second);
}

TEST_F(WallClockTest, SetAdvanceAndFollowTheFrameClock)
{
    WallClock::SetUtcTicksForTests(LeapDayEvening);
    world.Step(30);
    EXPECT_EQ(WallClock::UtcTicks(), LeapDayEvening) << "a set clock stands still";

    WallClock::AdvanceForTests(1.5);
    EXPECT_EQ(WallClock::UtcTicks(), LeapDayEvening + 15 * Second / 10);

    WallClock::FollowVirtualClockForTests(true);
    world.Step(60); // one second of the virtual clock at 60 frames per second
    // 1.5 s advanced by hand plus 60 frames of 1/60 s make 2.5 s; the 30 frames stepped before
    // following began do not count. The subtraction is done in integers because the full tick
    // counts are too large for a double to hold exactly.
    EXPECT_NEAR(static_cast<double>(WallClock::UtcTicks() - LeapDayEvening) / Second, 2.5, 1e-4);

    // Stopping keeps the time reached and freezes it there.
    WallClock::FollowVirtualClockForTests(false);
    const int64_t reached = WallClock::UtcTicks();
    world.Step(60);
    EXPECT_EQ(WallClock::UtcTicks(), reached);
}

struct FormatCase
{
    const char* name;
    int64_t offsetSeconds;
    int64_t utcTicks;
    std::string expected;
    // Printed by name, so the discovered test names stay the same from build to build.
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class WallClockFormatTest : public WallClockTest, public ::testing::WithParamInterface<FormatCase>
{
};

TEST_P(WallClockFormatTest, LocalTextOfTheConsentStamp)
{
    const FormatCase& c = GetParam();
    WallClock::SetLocalOffsetForTests(c.offsetSeconds);
    WallClock::SetUtcTicksForTests(c.utcTicks);
    // For EastHalfHour, 19800 s is 5 h 30 min, which takes 23:59:58 to 05:29:58 on the next day.
    // BeforeEpoch has negative ticks: division that rounds towards zero would leave it on day 0
    // with a second of -1.
    EXPECT_EQ(WallClock::LocalNowText(), c.expected);
    EXPECT_EQ(WallClock::LocalTicks(), c.utcTicks + c.offsetSeconds * Second);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, WallClockFormatTest,
    ::testing::Values(FormatCase{"Utc", 0, LeapDayEvening, "2024-02-29 23:59:58 +00:00"},
                      // East of UTC the leap day has already become 1 March.
                      FormatCase{"EastHalfHour", 19800, LeapDayEvening, "2024-03-01 05:29:58 +05:30"},
                      FormatCase{"West", -36000, LeapDayEvening, "2024-02-29 13:59:58 -10:00"},
                      FormatCase{"Epoch", 0, 0, "1970-01-01 00:00:00 +00:00"},
                      // Before 1970 the day and second still count forward from midnight.
                      FormatCase{"BeforeEpoch", 0, -1 * Second, "1969-12-31 23:59:59 +00:00"},
                      FormatCase{"YearEnd", 3600, 1735689599LL * Second, "2025-01-01 00:59:59 +01:00"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_F(WallClockTest, PatternCopiesWhatIsNotAToken)
{
    WallClock::SetLocalOffsetForTests(0);
    EXPECT_EQ(WallClock::Format(LeapDayEvening, "dd.MM.yyyy at HH-mm"), "29.02.2024 at 23-59");
}

// A plain TEST, because the fixture's world would still be alive at the check; here the inner
// block ends the world first.
TEST(WallClockResetTest, TheWorldPutsTheSystemClockBack)
{
    {
        engine::testing::World world;
        WallClock::SetUtcTicksForTests(0);
        WallClock::SetLocalOffsetForTests(7200);
    }
    // The override was 0, so a reading later than February 2024 shows the system clock in use.
    EXPECT_GT(WallClock::UtcTicks(), LeapDayEvening);
}

} // namespace
