/*
 * Checks the scalar helpers of the math namespace against values worked out by hand. Tables pair
 * inputs with expected results, a loop feeds each row to the function under test, and the streamed
 * text names the input that failed. The smoothing test instead carries a value and a velocity from
 * call to call, since a SmoothDamp step starts from the state the last one left. Exact comparison
 * is used where a result must land on a value, tolerant comparison where rounding may enter.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace engine;

TEST(MathUtil, ApproximatelyUsesRelativeToleranceWithTinyAbsoluteFloor)
{
    // Rows bracket the tolerance from both sides. Near 1 a gap of about 1e-7 passes and 2e-6
    // fails; at 1e6 a gap of 0.5 passes and 2 fails, so the tolerance grows with the operands. At
    // zero the floor lies between 7 and 9 Epsilon, so even 1e-40 counts as different.
    struct Row
    {
        float a, b;
        bool expected;
    } rows[] = {
        {1.0f, 1.0f + 1e-7f, true},
        {1.0f, 1.000002f, false},
        {0.0f, 0.0f, true},
        {0.0f, math::Epsilon, true},
        {0.0f, 7.0f * math::Epsilon, true},
        {0.0f, 9.0f * math::Epsilon, false},
        {0.0f, 1e-40f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
        {-5.0f, -5.000001f, true},
        {-5.0f, 5.0f, false},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(math::Approximately(r.a, r.b), r.expected) << r.a << " vs " << r.b;
        EXPECT_EQ(math::Approximately(r.b, r.a), r.expected) << "symmetric: " << r.a << " vs " << r.b;
    }
}

TEST(MathUtil, RoundingGoesHalfToEven)
{
    // 0.49999997 is the float just below one half: flooring value + 0.5f would give 1 there,
    // because the sum itself rounds up to 1.0.
    struct Row
    {
        float value;
        int expected;
    } rows[] = {
        {0.5f, 0},   {1.5f, 2},        {2.5f, 2},       {3.5f, 4},         {-0.5f, 0}, {-1.5f, -2},
        {-2.5f, -2}, {0.49999997f, 0}, {2.5000002f, 3}, {-2.5000002f, -3}, {7.0f, 7},  {-7.2f, -7},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(math::RoundToInt(r.value), r.expected) << r.value;
        EXPECT_EQ(math::Round(r.value), static_cast<float>(r.expected)) << r.value;
    }
}

TEST(MathUtil, FloorAndCeilAreMathematicalAndSaturate)
{
    EXPECT_EQ(math::FloorToInt(-0.5f), -1);
    EXPECT_EQ(math::CeilToInt(-0.5f), 0);
    EXPECT_EQ(math::FloorToInt(2.999f), 2);
    EXPECT_EQ(math::CeilToInt(2.001f), 3);
    // Out-of-range conversions must not be undefined behaviour.
    EXPECT_EQ(math::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(math::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(math::CeilToInt(math::Infinity), INT_MAX);
    // NaN has no side to saturate towards, so it is pinned to 0.
    EXPECT_EQ(math::RoundToInt(std::nanf("")), 0);
}

TEST(MathUtil, RepeatPingPongAndDeltaAngle)
{
    // For t = -1 and length 3, Repeat adds one length and gives 2. PingPong has a period of 6, so
    // -1 becomes 5 and 3 - |5 - 3| = 1. A length of 0 must give 0, not the NaN of a division by
    // zero.
    struct Row
    {
        float t, length, repeat, pingPong;
    } rows[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {2.0f, 3.0f, 2.0f, 2.0f}, {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {7.0f, 3.0f, 1.0f, 1.0f}, {-1.0f, 3.0f, 2.0f, 1.0f},
        {-4.0f, 3.0f, 2.0f, 2.0f}, {5.5f, 2.0f, 1.5f, 1.5f}, {1.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Row& r : rows)
    {
        EXPECT_FLOAT_EQ(math::Repeat(r.t, r.length), r.repeat) << r.t << " % " << r.length;
        EXPECT_FLOAT_EQ(math::PingPong(r.t, r.length), r.pingPong) << r.t << " ping-pong " << r.length;
    }

    // Deltas lie in (-180, 180]: a half turn is reported as +180 in either direction, and whole
    // turns drop out, so 720 to 45 is 45.
    struct AngleRow
    {
        float current, target, delta;
    } angles[] = {
        {0.0f, 90.0f, 90.0f},   {0.0f, 270.0f, -90.0f}, {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f}, {180.0f, 0.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {720.0f, 45.0f, 45.0f},
        {-30.0f, 30.0f, 60.0f}, {0.0f, 0.0f, 0.0f},
    };
    for (const AngleRow& a : angles)
    {
        EXPECT_FLOAT_EQ(math::DeltaAngle(a.current, a.target), a.delta) << a.current << " -> " << a.target;
    }
}

TEST(MathUtil, InterpolationHelpers)
{
    EXPECT_FLOAT_EQ(math::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(math::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(math::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(math::InverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
    // An empty range would divide by zero; the answer is 0.
    EXPECT_FLOAT_EQ(math::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    // The result is not wrapped: 350 plus half of the 20 degree delta is 360, not 0.
    EXPECT_FLOAT_EQ(math::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(math::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Within reach the target comes back as it was passed in, 10 and not 370.
    EXPECT_FLOAT_EQ(math::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_FLOAT_EQ(math::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times the span of 10.
    EXPECT_FLOAT_EQ(math::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(math::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(math::Max({3, 9, 2}), 9);
    EXPECT_EQ(math::Max(std::initializer_list<int>{}), 0);
}

TEST(MathUtil, SmoothDampConvergesWithoutOvershoot)
{
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // 300 steps of 0.02 make 6 seconds, twenty times the smooth time, which leaves ample room to
    // settle. The velocity must survive between calls, or each step would start from rest.
    for (int step = 0; step < 300; ++step)
    {
        value = math::SmoothDamp(value, 10.0f, velocity, 0.3f, math::Infinity, 0.02f);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);

    // A fast approach that would carry past the target stops on it instead.
    velocity = 100.0f;
    EXPECT_EQ(math::SmoothDamp(0.0f, 1.0f, velocity, 0.5f, math::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    // A zero step neither moves nor divides by zero.
    velocity = 3.0f;
    EXPECT_EQ(math::SmoothDamp(2.0f, 5.0f, velocity, 0.5f, math::Infinity, 0.0f), 2.0f);

    // The speed limit holds per step.
    velocity = 0.0f;
    value = 0.0f;
    for (int step = 0; step < 20; ++step)
    {
        const float next = math::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.02f);
        EXPECT_LE(next - value, 5.0f * 0.02f + 1e-4f);
        value = next;
    }

    // Angles take the short way across 0.
    velocity = 0.0f;
    float angle = 350.0f;
    for (int step = 0; step < 300; ++step)
    {
        angle = math::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, math::Infinity, 0.02f);
    }
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

TEST(MathUtil, PowersOfTwo)
{
    // Ties go up: 3 is as near to 2 as to 4 and gives 4, and 6 gives 8. For (1 << 30) + 1 the next
    // power, 2^31, does not fit an int, so the result stays at 1 << 30, below the input.
    struct Row
    {
        int value;
        bool isPower;
        int next, closest;
    } rows[] = {
        {0, false, 1, 1},   {1, true, 1, 1},
        {2, true, 2, 2},    {3, false, 4, 4},
        {5, false, 8, 4},   {6, false, 8, 8},
        {64, true, 64, 64}, {100, false, 128, 128},
        {-8, false, 1, 1},  {(1 << 30) + 1, false, 1 << 30, 1 << 30},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(math::IsPowerOfTwo(r.value), r.isPower) << r.value;
        EXPECT_EQ(math::NextPowerOfTwo(r.value), r.next) << r.value;
        EXPECT_EQ(math::ClosestPowerOfTwo(r.value), r.closest) << r.value;
    }
}

TEST(MathUtil, SignAndConstants)
{
    EXPECT_EQ(math::Sign(0.0f), 1.0f);
    EXPECT_EQ(math::Sign(-0.001f), -1.0f);
    // This is the smallest positive denormal float, not the spacing of floats around 1, so adding
    // it to an ordinary value changes nothing.
    EXPECT_EQ(math::Epsilon, 1.401298e-45f);
    EXPECT_FLOAT_EQ(180.0f * math::Deg2Rad, math::PI);
    EXPECT_TRUE(std::isinf(math::Infinity) && math::NegativeInfinity < 0.0f);
}
