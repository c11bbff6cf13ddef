/*
 * Checks that rotations built from Euler angles, axes, look directions and vector pairs turn known
 * vectors the right way. Results are compared either by rotating a vector and measuring the
 * distance with Near, or by quaternion equality, which treats q and -q as the same rotation.
 * Further tests convert back to angles and cover interpolation, inverses and degenerate input such
 * as zero vectors. Angles are in degrees.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    if ((actual - expected).Magnitude() <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

} // namespace

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    // Worked by hand with Rx(90): forward -> down, up -> forward; Ry(90): forward -> right;
    // Rz(90): right -> up, up -> left. Rows with two axes only come out right in Z, X, Y order.
    struct Row
    {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    } rows[] = {
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   {{90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},  {{0, 90, 90}, Vector3::Up(), Vector3::Forward()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()}, {{0, 180, 0}, Vector3::Right(), Vector3::Left()},
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
    };
    for (const Row& r : rows)
    {
        const Quaternion q = Quaternion::Euler(r.euler);
        EXPECT_TRUE(Near(q * r.input, r.expected)) << r.euler.x << "," << r.euler.y << "," << r.euler.z;
        // In a product the rightmost factor acts first, so this spells out z, then x, then y. For
        // euler (90, 0, 90), right becomes up under z, and x then turns up into forward.
        EXPECT_EQ(q, Quaternion::Euler(0, r.euler.y, 0) * Quaternion::Euler(r.euler.x, 0, 0) *
                         Quaternion::Euler(0, 0, r.euler.z));
    }
}

TEST(Quaternion, EulerAnglesRoundTrip)
{
    // Each pitch lies within 90 degrees of level (300 means -60), where the angles have one
    // answer. Beyond that another triple describes the same rotation: (100, 0, 0) equals (80, 180,
    // 180).
    const Vector3 angles[] = {
        {0, 0, 0},    {10, 20, 30}, {350, 45, 300}, {80, 170, 5},   {300, 200, 100},
        {45, 359, 1}, {1, 0, 359},  {89, 10, 10},   {271, 90, 180},
    };
    for (const Vector3& a : angles)
    {
        const Vector3 back = Quaternion::Euler(a).EulerAngles();
        for (int i = 0; i < 3; ++i)
        {
            // DeltaAngle compares around the circle, so 359.999 is accepted for an expected 0; the
            // next two checks pin the range to [0, 360).
            EXPECT_NEAR(math::DeltaAngle(back[i], a[i]), 0.0f, 0.01f) << a.x << "," << a.y << "," << a.z;
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Straight up or down only the combined yaw is defined; the rotation must still survive.
    const Vector3 poles[] = {{90, 30, 0}, {90, 30, 20}, {270, 40, 10}, {-90, 0, 0}};
    // At a pitch of 90 or 270, yaw and roll turn about the same world axis, so roll folds into yaw
    // and z comes back as 0. (90, 30, 20) is the same rotation as (90, 10, 0), which is why
    // rotations are compared and not angles.
    for (const Vector3& a : poles)
    {
        const Quaternion q = Quaternion::Euler(a);
        const Vector3 back = q.EulerAngles();
        EXPECT_EQ(Quaternion::Euler(back), q) << a.x << "," << a.y << "," << a.z;
        EXPECT_LT(back.z, 1e-3f);
    }
    EXPECT_TRUE(Near(Quaternion::Euler(90, 30, 0).EulerAngles(), {90, 30, 0}, 0.01f));
    EXPECT_TRUE(Near(Quaternion::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 0.01f));
}

TEST(Quaternion, LookRotation)
{
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
    // A zero direction gives no aim, so the result is no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Down()), Quaternion::Euler(90, 0, 0));

    const Vector3 directions[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, -1, 0.001f}, {0.3f, 0, -2}};
    for (const Vector3& d : directions)
    {
        const Quaternion q = Quaternion::LookRotation(d, Vector3::Up());
        EXPECT_TRUE(Near(q * Vector3::Forward(), d.Normalized()));
        // Local up stays in the vertical plane through the view direction and leans upwards.
        const Vector3 up = q * Vector3::Up();
        // Cross(up, d) is the horizontal axis to the right of the view; a local up perpendicular
        // to it has no roll. The nearly vertical direction in the table keeps this cross product
        // short but not zero.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), d).Normalized()), 0.0f, 1e-4f);
        EXPECT_GE(up.y, 0.0f);
    }
    // Up parallel to forward still aims forward.
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
    // A custom up rolls the frame.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Left());
    // Forward is unchanged and only the roll about it differs: up now points left.
    EXPECT_TRUE(Near(rolled * Vector3::Up(), Vector3::Left()));
}

TEST(Quaternion, FromToAndAngleAxis)
{
    // Opposite pairs have a zero cross product and so no unique axis. Only where the vector lands
    // is checked, not which half turn was chosen.
    const Vector3 pairs[][2] = {
        {Vector3::Forward(), Vector3::Right()}, {{1, 2, 3}, {-3, 0, 1}}, {Vector3::Up(), Vector3::Down()},
        {Vector3::Right(), Vector3::Left()},    {{2, 0, 0}, {5, 0, 0}},
    };
    for (const auto& p : pairs)
    {
        // A rotation keeps length, so both sides are normalized before the comparison.
        EXPECT_TRUE(Near(Quaternion::FromToRotation(p[0], p[1]) * p[0].Normalized(), p[1].Normalized()));
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());

    // The axis has length 2 on purpose: it must be normalized, or the quaternion would not be of
    // unit length.
    const Quaternion q = Quaternion::AngleAxis(90.0f, {0, 2, 0});
    EXPECT_EQ(q, Quaternion::Euler(0, 90, 0));
    float degrees = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 90.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Up()));
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 0.0f, 1e-3f);
    // No rotation has no axis of its own; right is the fixed answer, so callers get a usable unit
    // vector.
    EXPECT_TRUE(Near(axis, Vector3::Right()));
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, InterpolationAngleAndInverse)
{
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    // Slerp clamps t to 1 and stops at b, while the unclamped form goes on to twice the angle.
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // Compared exactly: an arccosine of a dot product slightly below 1 would otherwise report a
    // small angle for equal rotations.
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 300.0f), b);

    // q and -q are the same rotation; interpolation must take the short way either way.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_EQ(negB, b);
    // Without flipping the sign of one end, the path would run the long way, 270 degrees, and its
    // middle would be a yaw of -135 instead of 45.
    EXPECT_EQ(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));

    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}));
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Quaternion(0, 0, 0, 2).Normalized(), Quaternion::Identity());
    // One degree moves the quaternion dot product only about 4e-5 away from 1, so the equality
    // tolerance must be tighter than that.
    EXPECT_NE(Quaternion::Euler(0, 1, 0), Quaternion::Identity());
}
