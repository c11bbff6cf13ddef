/*
 * Checks numeric helpers for snapping, wrapping, layout, grid indices, enum stepping and rounding.
 * The functions are independent of each other, apart from the index and coordinate conversions,
 * which have to invert each other and which the scaling test reuses to compute its expected index.
 * The tables concentrate on edges: ties, negative input, zero or negative counts, and results that
 * exceed an int.
 */
#include "toolkit/helpers/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using TamselExtra::MathUtils;

TEST(HelpersMathUtils, StepSnap)
{
    // The step count includes both ends, so 3 steps over 0 to 10 allow 0, 5 and 10. Ties go to the
    // even step: 2.5 is step 0.5 and falls to 0, while 7.5 is step 1.5 and rises to 10. Values
    // outside are clamped, and with fewer than two steps the start is returned, which avoids
    // dividing by zero.
    const struct
    {
        float from, to, value;
        int steps;
        float expected;
    } rows[] = {
        {0, 10, 5, 3, 5}, {0, 10, 2.5f, 3, 0},  {0, 10, 7.5f, 3, 10}, {0, 10, 12, 3, 10}, {0, 10, -4, 3, 0},
        {10, 0, 2, 3, 0}, {0, 10, 3.4f, 11, 3}, {0, 10, 5, 1, 0},     {0, 10, 5, 0, 0},
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(MathUtils::StepSnap(row.from, row.to, row.value, row.steps), row.expected)
            << row.value << " in " << row.steps;
}

TEST(HelpersMathUtils, InverseLerpUnclamped)
{
    EXPECT_FLOAT_EQ(MathUtils::InverseLerpUnclamped(0, 10, 15), 1.5f);
    EXPECT_FLOAT_EQ(MathUtils::InverseLerpUnclamped(0, 10, -5), -0.5f);
    // An empty range is divided through without a guard, so the sign of the infinity tells on
    // which side the value lies, and 0 / 0 gives NaN.
    EXPECT_EQ(MathUtils::InverseLerpUnclamped(2, 2, 3), std::numeric_limits<float>::infinity());
    EXPECT_EQ(MathUtils::InverseLerpUnclamped(2, 2, 1), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(MathUtils::InverseLerpUnclamped(2, 2, 2)));
}

TEST(HelpersMathUtils, Repeat)
{
    // The built-in % keeps the sign of the dividend, so -1 % 5 is -1 and has to be moved up to 4.
    // For the smallest int, % 7 leaves -2, hence 5. A count of zero or less returns 0 instead of
    // dividing.
    const struct
    {
        int value, count, expected;
    } rows[] = {{-1, 5, 4},
                {7, 5, 2},
                {3, 0, 0},
                {3, -2, 0},
                {0, 5, 0},
                {5, 5, 0},
                {-5, 5, 0},
                {-6, 5, 4},
                {std::numeric_limits<int>::min(), 7, 5},
                {std::numeric_limits<int>::max(), 10, 7}};
    for (const auto& row : rows)
        EXPECT_EQ(MathUtils::Repeat(row.value, row.count), row.expected) << row.value << " % " << row.count;
}

TEST(HelpersMathUtils, PingPong)
{
    // The wave has a period of twice max: with max 4, 5 is on the way down at 3, and 9 is 1 into
    // the next period. Negative input is mirrored, so -1 gives 1.
    const struct
    {
        float value;
        int max;
        float expected;
    } rows[] = {{0, 4, 0},  {3, 4, 3},  {4, 4, 4},       {5, 4, 3}, {8, 4, 0}, {9, 4, 1},
                {-1, 4, 1}, {-5, 4, 3}, {2.5f, 4, 2.5f}, {3, 0, 0}, {3, -1, 0}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(MathUtils::PingPong(row.value, row.max), row.expected)
            << row.value << " / " << row.max;
}

TEST(HelpersMathUtils, PositiveIntPow)
{
    // The number is squared p times, so 3 with p = 2 goes 3, 9, 81. Five squarings of 2 make 2^32,
    // which wraps to 0. Repeatedly squaring an odd number settles at 1 in 32 bits, which explains
    // the result for a billion rounds. A p of zero or less returns the number itself.
    const struct
    {
        int i, p, expected;
    } rows[] = {{3, 2, 81}, {3, 0, 3},  {3, -4, 3},         {2, 1, 4},          {2, 4, 65536},
                {2, 5, 0},  {-2, 1, 4}, {1, 1000000000, 1}, {3, 1000000000, 1}, {0, 5, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(MathUtils::PositiveIntPow(row.i, row.p), row.expected) << row.i << "^2^" << row.p;
}

TEST(HelpersMathUtils, BellHeight)
{
    // The curve is 4 * top * x * (1 - x), which peaks at x = 0.5: for top 2 and x 0.25 that is 4 *
    // 2 * 0.25 * 0.75 = 1.5. It is not clamped, so x = 1.5 goes negative.
    const struct
    {
        float top, x, expected;
    } rows[] = {{2, 0, 0}, {2, 1, 0}, {2, 0.5f, 2}, {2, 0.25f, 1.5f}, {1, 1.5f, -3}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(MathUtils::GetNormalizedBellHeight(row.top, row.x), row.expected) << row.x;
}

TEST(HelpersMathUtils, CalculateIdealCount)
{
    // The default count is kept if its item size lies within the limits: 100 / 5 = 20 does. Two
    // items would be 50 wide, so the count becomes 3, even though 33.3 is still above the maximum.
    // Twenty items would be 5 wide, so the count drops to 10 at the minimum size.
    const struct
    {
        float space, minSize, maxSize;
        int defaultCount;
        int count;
        float size;
        bool fitted;
    } rows[] = {
        {100, 10, 30, 5, 5, 20, true},
        {100, 10, 30, 2, 3, 100.0f / 3.0f, false},
        {100, 10, 30, 20, 10, 10, false},
        {5, 10, 30, 1, 0, 0, false},
    };
    for (const auto& row : rows)
    {
        // The -1 markers show that both outputs are written even when the function returns false.
        int count = -1;
        float size = -1;
        EXPECT_EQ(MathUtils::CalculateIdealCount(row.space, row.minSize, row.maxSize, row.defaultCount, count,
                                                 size),
                  row.fitted);
        EXPECT_EQ(count, row.count);
        EXPECT_FLOAT_EQ(size, row.size);
    }
}

TEST(HelpersMathUtils, IndexAndCoords)
{
    const struct
    {
        int i, w;
        engine::Vector2Int coords;
    } rows[] = {{7, 3, {1, 2}},   {0, 3, {0, 0}},    {2, 3, {2, 0}},
                {-1, 3, {-1, 0}}, {-4, 3, {-1, -1}}, {5, 0, {0, 0}}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(MathUtils::IndexToCoords(row.i, row.w), row.coords) << row.i << " / " << row.w;
        // Width 0 maps any index to (0,0), so the index cannot be recovered and the way back is
        // skipped. Negative indices do survive: -4 in width 3 is (-1,-1), and -1 * 3 - 1 = -4.
        if (row.w != 0)
        {
            EXPECT_EQ(MathUtils::CoordsToIndex(row.coords, row.w), row.i);
            EXPECT_EQ(MathUtils::CoordsToIndex(row.coords.x, row.coords.y, row.w), row.i);
        }
    }
}

namespace
{
// The values run from 0 without gaps, which the stepping arithmetic relies on; the number of
// values is passed in by hand.
enum class Three
{
    A,
    B,
    C
};
}

TEST(HelpersMathUtils, EnumStepping)
{
    EXPECT_EQ(MathUtils::GetNextEnum(Three::A, 3), Three::B);
    EXPECT_EQ(MathUtils::GetNextEnum(Three::C, 3), Three::A);
    Three next = Three::A;
    EXPECT_TRUE(MathUtils::GetNextEnum(Three::B, 3, next));
    EXPECT_EQ(next, Three::C);
    // Unlike the form that returns the enum and wraps to A, this overload reports false at the
    // last value.
    EXPECT_FALSE(MathUtils::GetNextEnum(Three::C, 3, next));
    EXPECT_EQ(next, Three::C);
    Three value = Three::A;
    MathUtils::ShiftEnum(value, 3, -1);
    EXPECT_EQ(value, Three::C);
    // From C the shift gives 2 + 5 = 7, and 7 % 3 = 1 is B.
    MathUtils::ShiftEnum(value, 3, 5);
    EXPECT_EQ(value, Three::B);
}

TEST(HelpersMathUtils, ToInt)
{
    using TamselExtra::ToIntType;
    // Rounding sends ties to the even number, so 2.5 becomes 2 but 3.5 becomes 4. An unknown mode
    // truncates toward zero, and a float too large for an int saturates at the maximum.
    const struct
    {
        float f;
        ToIntType type;
        int expected;
    } rows[] = {
        {2.5f, ToIntType::Rounded, 2},
        {3.5f, ToIntType::Rounded, 4},
        {-2.5f, ToIntType::Rounded, -2},
        {2.7f, ToIntType::Floored, 2},
        {-2.2f, ToIntType::Floored, -3},
        {2.2f, ToIntType::Ceiled, 3},
        {-2.7f, ToIntType::Ceiled, -2},
        {2.7f, static_cast<ToIntType>(7), 2},
        {-2.7f, static_cast<ToIntType>(7), -2},
        {1e20f, static_cast<ToIntType>(7), std::numeric_limits<int>::max()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MathUtils::ToInt(row.f, row.type), row.expected)
            << row.f << " type " << static_cast<int>(row.type);
}

TEST(HelpersMathUtils, ScaleCoordsAndIndex)
{
    using TamselExtra::ToIntType;
    // Each axis is multiplied by to / from and then rounded on its own: (3,1) from 4x4 to 2x2 is
    // (1.5, 0.5), which floors to (1,0) and ceils to (2,1).
    const struct
    {
        engine::Vector2Int coords, from, to;
        ToIntType type;
        engine::Vector2Int expected;
    } rows[] = {
        {{3, 1}, {4, 4}, {4, 4}, ToIntType::Floored, {3, 1}},
        {{3, 1}, {4, 4}, {2, 2}, ToIntType::Floored, {1, 0}},
        {{3, 1}, {4, 4}, {2, 2}, ToIntType::Ceiled, {2, 1}},
        {{1, 1}, {2, 2}, {8, 4}, ToIntType::Floored, {4, 2}},
        {{1, 3}, {4, 4}, {2, 2}, ToIntType::Rounded, {0, 2}},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(MathUtils::ScaleCoords(row.coords, row.from, row.to, row.type), row.expected);
        // The index is built with the source width and the expected one with the target width:
        // (3,1) is 7 in width 4, and its floored result (1,0) is 1 in width 2.
        const int index = MathUtils::CoordsToIndex(row.coords, row.from.x);
        EXPECT_EQ(MathUtils::ScaleIndex(index, row.from, row.to, row.type),
                  MathUtils::CoordsToIndex(row.expected, row.to.x));
    }
}
