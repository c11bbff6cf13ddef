/*
 * Checks the float and integer ranges, above all when their ends are given in descending order.
 * Min, Max and Clamp work on the sorted ends, while InverseLerp and the text form keep the order
 * given. The random tests seed the shared generator first, so their draws repeat from run to run.
 */
#include "toolkit/helpers/RangeFloat.h"
#include "toolkit/helpers/RangeInteger.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using TamselExtra::RangeFloat;
using TamselExtra::RangeInteger;

TEST(HelpersRange, FloatEndsInEitherOrder)
{
    const RangeFloat reversed(3, 1);
    EXPECT_FLOAT_EQ(reversed.Min(), 1);
    EXPECT_FLOAT_EQ(reversed.Max(), 3);
    EXPECT_FLOAT_EQ(reversed.Lerp(0), 3);
    EXPECT_FLOAT_EQ(reversed.Lerp(1), 1);
    EXPECT_FLOAT_EQ(reversed.Lerp(2), 1);
    EXPECT_FLOAT_EQ(reversed.Clamp(5), 3);
    EXPECT_FLOAT_EQ(reversed.Clamp(0), 1);
    // Measured from the first end given: (2.5 - 3) / (1 - 3) = 0.25.
    EXPECT_FLOAT_EQ(reversed.InverseLerp(2.5f), 0.25f);
    // Equal ends have no width to divide by, so the result is 0.
    EXPECT_FLOAT_EQ(RangeFloat(2, 2).InverseLerp(7), 0);
}

TEST(HelpersRange, FloatText)
{
    EXPECT_EQ(RangeFloat(1, 2.5f).ToString(), "1.00 - 2.50");
    EXPECT_EQ(RangeFloat(-0.125f, 3).ToString(1), "-0.1 - 3.0");
    EXPECT_EQ(RangeFloat(1.5f, 2).ToString(0), "2 - 2");
}

TEST(HelpersRange, FloatRandomStaysInside)
{
    engine::Random::Shared().InitState(7);
    const RangeFloat range(3, 1);
    for (int i = 0; i < 500; ++i)
    {
        const float v = range.Rnd();
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 3.0f);
    }
}

TEST(HelpersRange, IntegerRandomIncludesBothEnds)
{
    engine::Random::Shared().InitState(11);
    const RangeInteger range(5, 1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(range.Rnd());
    // Comparing whole sets proves two things at once: both ends are drawn and nothing outside them
    // is.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(RangeInteger(4, 4).Rnd(), 4);
}

TEST(HelpersRange, IntegerRandomAtTheIntLimits)
{
    engine::Random::Shared().InitState(3);
    // With an inclusive upper end, an exclusive bound of top + 1 would overflow int.
    const int top = std::numeric_limits<int>::max();
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(RangeInteger(top - 1, top).Rnd());
    EXPECT_EQ(seen, (std::set<int>{top - 1, top}));
}

TEST(HelpersRange, IntegerLerpRoundsAndClamps)
{
    const struct
    {
        int a, b;
        // Halves go to the even neighbour: 0..5 at 0.5 is 2.5 and gives 2, 0..7 is 3.5 and gives
        // 4. A t outside 0..1 is clamped, so 2 gives the upper end 3.
        float t, expected;
    } rows[] = {{1, 3, 0.5f, 2}, {0, 5, 0.5f, 2}, {0, 7, 0.5f, 4}, {1, 3, 2, 3},
                {1, 3, -1, 1},   {5, 1, 0.5f, 5}, {5, 1, 0, 1}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(RangeInteger(row.a, row.b).Lerp(row.t), row.expected)
            << row.a << ".." << row.b << " @ " << row.t;
}

TEST(HelpersRange, IntegerOtherOperations)
{
    const RangeInteger range(5, 1);
    EXPECT_EQ(range.Min(), 1);
    EXPECT_EQ(range.Max(), 5);
    EXPECT_FLOAT_EQ(range.Clamp(7.5f), 5);
    EXPECT_FLOAT_EQ(range.Clamp(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(range.InverseLerp(4), 0.25f);
    EXPECT_FLOAT_EQ(RangeInteger(3, 3).InverseLerp(4), 0);
    EXPECT_EQ(range.ToString(), "5 - 1");
}
