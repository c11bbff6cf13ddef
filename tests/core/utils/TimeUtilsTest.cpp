/*
 * Checks how TimeUtils formats durations, converts between ticks and seconds, and reads the
 * current time. The duration table runs three formatters on the same seconds with a fake
 * translator installed, which is removed after each row because it is static state. The clock
 * tests come in two kinds: one compares real local and UTC readings, the other sets the wall clock
 * to fixed values so that exact results can be expected.
 */
#include "core/utils/TimeUtils.h"
#include "support/ParamNames.h"

#include "engine/testing/World.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
struct DurationCase
{
    double seconds;
    const char* timeSpan;
    const char* excludeSecond;
    const char* inShop; // units: H = "Time/Hour", Hs = "Time/Hours", M = "Time/Minute"
};

// Gives short units that are easy to tell apart in the results; an unknown key yields an empty
// text.
std::string FakeTranslation(std::string_view key)
{
    if (key == "Time/Hour")
        return "H";
    if (key == "Time/Hours")
        return "Hs";
    if (key == "Time/Minute")
        return "M";
    return {};
}

class DurationTest : public ::testing::TestWithParam<DurationCase>
{
  protected:
    void SetUp() override { TimeUtils::SetTranslator(&FakeTranslation); }
    // Without this reset the units would leak into the test that expects none.
    void TearDown() override { TimeUtils::SetTranslator(nullptr); }
};

TEST_P(DurationTest, ThreeFormats)
{
    EXPECT_EQ(TimeUtils::FormatTimeSpan(GetParam().seconds), GetParam().timeSpan);
    EXPECT_EQ(TimeUtils::FormatTimeSpanExcludeSecond(GetParam().seconds), GetParam().excludeSecond);
    EXPECT_EQ(TimeUtils::FormatTimeSpanInShop(GetParam().seconds), GetParam().inShop);
}

// 90000 s is 25 hours: the first two formats drop the whole day and show 01:00:00 and 01h:00min,
// while the shop format counts on to 25Hs. Fractions are cut off, not rounded, so 59.9999999 stays
// at 59. The shop format uses the plural from two hours on and leaves out zero minutes unless
// there are no hours either, as in "0M".
INSTANTIATE_TEST_SUITE_P(Table, DurationTest,
                         ::testing::Values(DurationCase{65, "01:05", "01min", "1M"},
                                           DurationCase{3725, "01:02:05", "01h:02min", "1H2M"},
                                           DurationCase{90000, "01:00:00", "01h:00min", "25Hs"},
                                           DurationCase{59.9999999, "00:59", "00min", "0M"},
                                           DurationCase{59, "00:59", "00min", "0M"},
                                           DurationCase{3600, "01:00:00", "01h:00min", "1H"},
                                           DurationCase{5400, "01:30:00", "01h:30min", "1H30M"},
                                           DurationCase{30, "00:30", "00min", "0M"},
                                           DurationCase{7200, "02:00:00", "02h:00min", "2Hs"}),
                         testsupport::RowName());

TEST(TimeUtilsTest, ShopDurationsWithoutTranslationsHaveEmptyUnits)
{
    // 5400 s is 1 hour 30 minutes; with empty units the two numbers simply run together as "130".
    EXPECT_EQ(TimeUtils::FormatTimeSpanInShop(5400), "130");
}

TEST(TimeUtilsTest, TicksAndSecondsConvert)
{
    EXPECT_EQ(TimeUtils::SecondsToTicks(1.5), 15'000'000);
    // This is -1.9 ticks, and the result is cut towards zero; rounding down or to the nearest
    // would give -2.
    EXPECT_EQ(TimeUtils::SecondsToTicks(-0.00000019), -1);
    EXPECT_DOUBLE_EQ(TimeUtils::TicksToSeconds(25'000'000), 2.5);
    // The first argument is the later time: 40 million minus 10 million ticks is 30 million, or 3
    // s at ten million ticks per second.
    EXPECT_DOUBLE_EQ(TimeUtils::TimespanSeconds(40'000'000, 10'000'000), 3.0);
    EXPECT_DOUBLE_EQ(TimeUtils::TimespanHours(36'000'000'000, 0), 1.0);
}

TEST(TimeUtilsTest, LocalStampDiffersFromUtcByTheZoneOffsetOnly)
{
    const double local = TimeUtils::CurrentSeconds();
    const double utc = TimeUtils::CurrentSecondsUtc();
    const double offset = local - utc;
    // Zone offsets are whole quarter hours within a day; the two readings are taken moments apart.
    EXPECT_LT(std::abs(offset), 86400.0);
    // Adding 1 before the remainder keeps tiny differences away from the wrap: 3599.9999 would
    // leave 899.9999, but 3600.9999 leaves 0.9999, close to the expected 1.
    EXPECT_NEAR(std::fmod(std::abs(offset) + 1.0, 900.0), 1.0, 1.0);
}

TEST(TimeUtilsTest, StampsComeFromTheWallClock)
{
    engine::testing::World world;
    // The local clock is set one hour ahead, so local readings must be 86400 + 3600 = 90000 s
    // while UTC stays at 86400.
    engine::WallClock::SetLocalOffsetForTests(3600);
    engine::WallClock::SetUtcTicksForTests(86400LL * TimeUtils::TicksPerSecond);
    EXPECT_EQ(TimeUtils::CurrentTicksUtc(), 86400LL * TimeUtils::TicksPerSecond);
    EXPECT_EQ(TimeUtils::CurrentTicks(), 90000LL * TimeUtils::TicksPerSecond);
    EXPECT_DOUBLE_EQ(TimeUtils::CurrentSeconds(), 90000.0);
}

} // namespace
