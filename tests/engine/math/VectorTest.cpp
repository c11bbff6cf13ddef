/*
 * Checks the float vectors in two, three and four dimensions and their integer counterparts. Float
 * equality is itself approximate, so the plain EXPECT_EQ checks accept differences below 1e-5 in
 * length; the first test pins down that threshold on which the others rely. Where a result carries
 * more error, distances, lengths or angles are compared with an explicit tolerance. Integer
 * vectors compare exactly and are built from float ones by rounding, flooring or ceiling.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Vector, EqualityIsApproximateAtTheSquaredLengthThreshold)
{
    // The squared distance is compared with 1e-10. Two components of 7.0e-6 sum to 9.8e-11 and are
    // equal, two of 7.1e-6 sum to 1.008e-10 and are not. A test on each component alone would
    // accept both.
    struct Row
    {
        Vector3 offset;
        bool equal;
    } rows[] = {
        {{0.0f, 0.0f, 0.0f}, true},          {{0.99e-5f, 0.0f, 0.0f}, true},
        {{1.01e-5f, 0.0f, 0.0f}, false},     {{7.0e-6f, 7.0e-6f, 0.0f}, true},
        {{7.1e-6f, 7.1e-6f, 0.0f}, false},   {{0.0f, 0.0f, -1.01e-5f}, false},
        {{5.7e-6f, 5.7e-6f, 5.7e-6f}, true}, {{5.8e-6f, 5.8e-6f, 5.8e-6f}, false},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(Vector3::Zero() == r.offset, r.equal)
            << r.offset.x << "," << r.offset.y << "," << r.offset.z;
        EXPECT_EQ(Vector3::Zero() != r.offset, !r.equal);
        EXPECT_EQ(Vector4(r.offset) == Vector4::Zero(), r.equal);
        // Vector2 drops z, so only rows without a z offset can be expected to agree.
        if (r.offset.z == 0.0f)
        {
            EXPECT_EQ(Vector2(r.offset) == Vector2::Zero(), r.equal);
        }
    }
    // Far from the origin the same absolute threshold applies, so float spacing decides.
    EXPECT_NE(Vector3(1000.0f, 0.0f, 0.0f), Vector3(1000.0001f, 0.0f, 0.0f));
    // Here the gap is about 1e-6, within the threshold. Near 1000 neighbouring floats are already
    // about 6e-5 apart, so no two different values there can be equal.
    EXPECT_EQ(Vector3(1.0f, 0.0f, 0.0f), Vector3(1.000001f, 0.0f, 0.0f));
}

TEST(Vector, NormalizingNearZeroGivesZero)
{
    // A length of 1e-5 still counts as zero and 1.1e-5 gives a unit vector. The row of three 3e-6
    // components has length 5.2e-6, so it gives zero.
    struct Row
    {
        Vector3 v;
        Vector3 expected;
    } rows[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},    {{1e-5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{3e-6f, 3e-6f, 3e-6f}, {0.0f, 0.0f, 0.0f}}, {{1.1e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.0f, -4.0f, 3.0f}, {0.0f, -0.8f, 0.6f}},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.v.Normalized(), r.expected) << r.v.x << "," << r.v.y << "," << r.v.z;
        Vector3 copy = r.v;
        copy.Normalize();
        EXPECT_EQ(copy, r.expected);
        // Dropping z changes the length, so the expected value is normalized again: (0, -0.8)
        // becomes (0, -1), the same as (0, -4) normalized.
        EXPECT_EQ(Vector2(r.v.x, r.v.y).Normalized(), Vector2(r.expected.x, r.expected.y).Normalized());
    }
    EXPECT_EQ(Vector2(1e-5f, 0.0f).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 1e-5f).Normalized(), Vector4::Zero());
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 2.0f).Normalized(), Vector4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(Vector, AxesFollowTheLeftHandedWorld)
{
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Forward(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(-Vector3::Forward(), Vector3::Back());
    // Perpendicular is a quarter turn counterclockwise.
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
}

TEST(Vector, AnglesAreInDegreesAndSigned)
{
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f);
    // A zero vector has no direction, so the angle is defined as 0 and not NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Right()), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({1.0f, 1.0f, 0.0f}, Vector3::Right()), 45.0f);
    // The third argument is the axis that decides the sign: about up, turning from forward to
    // right is positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f);
    // In two dimensions counterclockwise is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::Right(), Vector2(-1.0f, 1e-20f)), 180.0f);
    // A vector this short is treated as zero, so the answer is 0 although it points at a right
    // angle to up.
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2(1e-16f, 0.0f), Vector2::Up()), 0.0f);
}

TEST(Vector, ProjectionsReflectionAndClamping)
{
    const Vector3 v{3.0f, 4.0f, 5.0f};
    // The axis need not have unit length: dot 8 over squared length 4 gives 2, times (0, 2, 0)
    // gives 4. A zero axis would divide by zero and yields zero instead.
    EXPECT_EQ(Vector3::Project(v, {0.0f, 2.0f, 0.0f}), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up()), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::Up()), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector2::Reflect({1.0f, -1.0f}, Vector2::Up()), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 1.0f), Vector3(0.0f, 0.6f, 0.8f));
    // A vector already shorter than the limit is returned unchanged, not stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 0.3f, 0.4f}, 1.0f), Vector3(0.0f, 0.3f, 0.4f));
    EXPECT_EQ(Vector3::Scale(v, {2.0f, 0.0f, -1.0f}), Vector3(6.0f, 0.0f, -5.0f));
    EXPECT_EQ(Vector3::Min(v, {4.0f, 0.0f, 9.0f}), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vector3::Max(v, {4.0f, 0.0f, 9.0f}), Vector3(4.0f, 4.0f, 9.0f));
}

TEST(Vector, InterpolationAndMovement)
{
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{10.0f, 0.0f, 0.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3.0f), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30.0f), b);
    // A negative step moves away from the target.
    EXPECT_EQ(Vector3::MoveTowards(a, b, -1.0f), Vector3(-1.0f, 0.0f, 0.0f));
    // The offset (3, 4) has length 5, so a step of 2.5 covers half of it; the step limits the
    // length, not each component.
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 2.5f), Vector2(1.5f, 2.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 2.0f, 3.0f}, {1.0f, 5.0f, 7.0f}), 5.0f);
}

TEST(Vector, SmoothDampReachesTargetAndStops)
{
    Vector3 value = Vector3::Zero();
    Vector3 velocity = Vector3::Zero();
    const Vector3 target{3.0f, -4.0f, 12.0f};
    float previousDistance = Vector3::Distance(value, target);
    // 400 steps of 0.02 are 8 seconds, 32 times the smooth time. The distance may never grow,
    // apart from a small slack for rounding.
    for (int step = 0; step < 400; ++step)
    {
        value = Vector3::SmoothDamp(value, target, velocity, 0.25f, math::Infinity, 0.02f);
        const float distance = Vector3::Distance(value, target);
        EXPECT_LE(distance, previousDistance + 1e-6f);
        previousDistance = distance;
    }
    EXPECT_NEAR(Vector3::Distance(value, target), 0.0f, 1e-3f);
    EXPECT_NEAR(velocity.Magnitude(), 0.0f, 1e-2f);

    // Arriving fast enough to pass the target stops on it.
    Vector2 velocity2{100.0f, 100.0f};
    const Vector2 v2 =
        Vector2::SmoothDamp(Vector2::Zero(), {1.0f, 1.0f}, velocity2, 0.5f, math::Infinity, 0.1f);
    EXPECT_EQ(v2, Vector2(1.0f, 1.0f));
    // The velocity is cleared on arrival, or the next call would carry the value past the target.
    EXPECT_EQ(velocity2, Vector2::Zero());
    Vector3 velocity3{0.0f, 0.0f, 100.0f};
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::Zero(), Vector3::Forward(), velocity3, 0.5f, math::Infinity, 0.1f),
              Vector3::Forward());
    // The speed limit caps each step.
    velocity3 = Vector3::Zero();
    const Vector3 stepped = Vector3::SmoothDamp(Vector3::Zero(), {100, 0, 0}, velocity3, 0.1f, 5.0f, 0.02f);
    EXPECT_LE(stepped.Magnitude(), 5.0f * 0.02f + 1e-4f);
}

TEST(Vector, ConversionsAndIndexing)
{
    const Vector3 v3{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(Vector2(v3), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
    // The missing component is filled with 0, so w is 0 and not the 1 of a point.
    EXPECT_EQ(Vector4(v3), Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(Vector3(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), v3);
    Vector4 v4{1.0f, 2.0f, 3.0f, 4.0f};
    // Indexing returns a reference, so the write must reach w.
    v4[3] = 9.0f;
    EXPECT_EQ(v4.w, 9.0f);
    EXPECT_EQ(v3[2], 3.0f);
    EXPECT_EQ(2.0f * v3, v3 * 2.0f);
    EXPECT_EQ(v3 / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
}

TEST(VectorInt, RoundingFlooringAndCeiling)
{
    // Halves round to the even neighbour, so 0.5 and -0.5 both give 0 while 1.5 gives 2. Floor and
    // ceiling follow the number line and not the distance from zero: -0.5 floors to -1 and -2.5 to
    // -3.
    struct Row
    {
        Vector2 v;
        Vector2Int rounded, floored, ceiled;
    } rows[] = {
        {{0.5f, 1.5f}, {0, 2}, {0, 1}, {1, 2}},
        {{2.5f, -0.5f}, {2, 0}, {2, -1}, {3, 0}},
        {{-1.5f, -2.5f}, {-2, -2}, {-2, -3}, {-1, -2}},
        {{3.2f, -3.7f}, {3, -4}, {3, -4}, {4, -3}},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(Vector2Int::RoundToInt(r.v), r.rounded) << r.v.x << "," << r.v.y;
        EXPECT_EQ(Vector2Int::FloorToInt(r.v), r.floored) << r.v.x << "," << r.v.y;
        EXPECT_EQ(Vector2Int::CeilToInt(r.v), r.ceiled) << r.v.x << "," << r.v.y;
        EXPECT_EQ(Vector3Int::RoundToInt({r.v.x, r.v.y, r.v.x}),
                  Vector3Int(r.rounded.x, r.rounded.y, r.rounded.x));
    }
}

// Lengths use whole numbers where they are squared, 3 * 3 + 4 * 4 = 25, and floats otherwise. For
// the far-apart cells even the difference, 4e9, exceeds INT_MAX, so Distance must widen before it
// subtracts.
TEST(VectorInt, ArithmeticAndLengths)
{
    const Vector2Int a{3, 4};
    EXPECT_EQ(a.SqrMagnitude(), 25);
    EXPECT_FLOAT_EQ(a.Magnitude(), 5.0f);
    EXPECT_EQ(a * 2, Vector2Int(6, 8));
    EXPECT_EQ(a - Vector2Int(1, 1) + Vector2Int(0, 2), Vector2Int(2, 5));
    EXPECT_EQ(Vector2Int::Scale(a, {-1, 2}), Vector2Int(-3, 8));
    EXPECT_EQ(Vector2Int::Min(a, {5, 0}), Vector2Int(3, 0));
    EXPECT_NE(a, Vector2Int(3, 5));
    EXPECT_EQ(static_cast<Vector2>(a), Vector2(3.0f, 4.0f));
    // Far-apart cells would overflow an int square; the float distance must still be right.
    EXPECT_FLOAT_EQ(Vector2Int::Distance({-2000000000, 0}, {2000000000, 0}), 4e9f);

    const Vector3Int b{1, 2, 2};
    EXPECT_EQ(b.SqrMagnitude(), 9);
    EXPECT_FLOAT_EQ(Vector3Int::Distance(b, Vector3Int::Zero()), 3.0f);
    EXPECT_EQ(static_cast<Vector3>(b), Vector3(1.0f, 2.0f, 2.0f));
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(Vector3Int::Max(b, {0, 5, 0}), Vector3Int(1, 5, 2));
}

TEST(Vector, SlerpTurnsTheDirectionEvenlyWhileTheLengthMovesLinearly)
{
    const Vector3 a(2.f, 0.f, 0.f);
    const Vector3 b(0.f, 4.f, 0.f);
    // Length and direction move separately: t = 0.25 gives length 2.5 and a turn of 22.5 degrees.
    // Linear interpolation would cut the corner and shorten the vector on the way.
    for (float t : {0.f, 0.25f, 0.5f, 0.75f, 1.f})
    {
        const Vector3 v = Vector3::Slerp(a, b, t);
        EXPECT_NEAR(v.Magnitude(), 2.f + 2.f * t, 1e-4f) << t;
        EXPECT_NEAR(Vector3::Angle(a, v), 90.f * t, 1e-2f) << t;
        EXPECT_NEAR(v.z, 0.f, 1e-5f) << "in the plane of the two";
    }
    EXPECT_EQ(Vector3::Slerp(a, b, 2.f), b) << "t is clamped";
    EXPECT_EQ(Vector3::Slerp(a, b, -1.f), a);

    // Parallel: only the length changes; opposite: a half turn about a perpendicular.
    EXPECT_EQ(Vector3::Slerp({0.f, 350.f, 0.f}, {0.f, 10.f, 0.f}, 0.5f), Vector3(0.f, 180.f, 0.f));
    // Opposite vectors span no single plane, so only the length, (1 + 3) / 2 = 2, and the right
    // angle halfway are checked, not which way the turn goes.
    const Vector3 half = Vector3::Slerp({1.f, 0.f, 0.f}, {-3.f, 0.f, 0.f}, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 2.f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(half, {1.f, 0.f, 0.f}), 90.f, 1e-2f);
    // A zero end: plain linear interpolation.
    EXPECT_EQ(Vector3::Slerp(Vector3::Zero(), {0.f, 0.f, 2.f}, 0.5f), Vector3(0.f, 0.f, 1.f));
}
