#include "toolkit/geometry/TrajectoryCalculator.h"

#include "GeometryTestText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TamselExtra;
using engine::Vector3;
using geometry_test::Show;

TEST(TrajectoryCalculator, StartVelocity)
{
    struct Row
    {
        Vector3 from, to;
        float height, gravity;
        Vector3 velocity;
        float time;
    } rows[] = {
        // tUp = tDown = sqrt(0.4); either sign of gravity pulls down.
        {{0, 0, 0}, {4, 0, 0}, 2, -10, {3.1622777f, 6.3245554f, 0}, 1.2649111f},
        {{0, 0, 0}, {4, 0, 0}, 2, 10, {3.1622777f, 6.3245554f, 0}, 1.2649111f},
        // Landing 3 lower: rise 2 in sqrt(0.4) s, fall 5 in 1 s; the start height is ignored in x and z.
        {{1, 3, 1}, {1, 0, 5}, 2, -10, {0, 6.3245554f, 2.4502964f}, 1.6324555f},
        // Higher target: the apex is measured from it.
        {{0, 0, 0}, {0, 1, 0}, 1, -10, {0, 6.3245554f, 0}, 0.6324555f + 0.4472136f},
    };
    for (const Row& r : rows)
    {
        float time = -1.0f;
        const Vector3 v =
            TrajectoryCalculator::CalculateStartVelocity(r.from, r.to, r.height, r.gravity, time);
        EXPECT_NEAR(time, r.time, 1e-4f) << Show(r.to);
        EXPECT_NEAR(v.x, r.velocity.x, 1e-4f) << Show(r.to);
        EXPECT_NEAR(v.y, r.velocity.y, 1e-4f) << Show(r.to);
        EXPECT_NEAR(v.z, r.velocity.z, 1e-4f) << Show(r.to);

        // Flying that velocity for that time under the gravity lands on the target.
        const float g = -std::fabs(r.gravity);
        const Vector3 landed = r.from + v * time + Vector3(0, 0.5f * g * time * time, 0);
        EXPECT_NEAR((landed - r.to).Magnitude(), 0.0f, 1e-4f) << Show(landed);
    }
}

TEST(TrajectoryCalculator, DegenerateStartVelocityIsNotFinite)
{
    struct Row
    {
        const char* name;
        float height, gravity;
    } rows[] = {{"no gravity", 2, 0}, {"apex below the start", -1, -10}};
    for (const Row& r : rows)
    {
        float time = 0.0f;
        const Vector3 v =
            TrajectoryCalculator::CalculateStartVelocity({0, 0, 0}, {4, 0, 0}, r.height, r.gravity, time);
        EXPECT_FALSE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(time)) << r.name;
    }
}

TEST(TrajectoryCalculator, ArcLengthSegments)
{
    const Vector3 from(0, 0, 0), to(4, 0, 0);
    // The arc y = 2 - (x - 2)² / 2 over 0 .. 4 is 2·sqrt(5) + asinh(2) long.
    const float exact = 2.0f * std::sqrt(5.0f) + std::asinh(2.0f);
    struct Row
    {
        int iterations;
        float expected, tolerance;
    } rows[] = {
        {-3, 4.0f, 1e-6f}, // one chord from end to end
        {0, 4.0f, 1e-6f},
        {1, 4.0f, 1e-6f},
        {2, 2.0f * std::sqrt(8.0f), 1e-5f}, // two chords over the apex
        {11, exact, 1e-4f},
        {20, exact, 1e-4f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(TrajectoryCalculator::CalculateArcLength(from, to, 2, r.iterations), r.expected,
                    r.tolerance)
            << r.iterations;

    // The segment count stops at 1024.
    EXPECT_EQ(TrajectoryCalculator::CalculateArcLength(from, to, 2, 20),
              TrajectoryCalculator::CalculateArcLength(from, to, 2, 11));
    EXPECT_NE(TrajectoryCalculator::CalculateArcLength(from, to, 2, 10),
              TrajectoryCalculator::CalculateArcLength(from, to, 2, 11));
}

// Length of y = 4 - 9 (s - 1/3)² against 3 s over s in [0, 1], by fine summation in doubles.
static float UnevenArcLength()
{
    double sum = 0.0;
    const int n = 200000;
    const auto y = [](double s) { return 4.0 - 9.0 * (s - 1.0 / 3.0) * (s - 1.0 / 3.0); };
    for (int i = 0; i < n; ++i)
    {
        const double s0 = double(i) / n, s1 = double(i + 1) / n;
        sum += std::hypot(3.0 * (s1 - s0), y(s1) - y(s0));
    }
    return static_cast<float>(sum);
}

TEST(TrajectoryCalculator, ArcLengthOfUnevenAndFlatArcs)
{
    struct Row
    {
        const char* name;
        Vector3 from, to;
        float height, expected;
    } rows[] = {
        // Rise 1 and fall 4 on one parabola over a flat distance of 3: the apex sits at a third.
        {"uneven", {0, 3, 0}, {0, 0, 3}, 1, UnevenArcLength()},
        // No rise and no fall: the straight line at the apex height.
        {"flat", {0, 1, 0}, {3, 1, 4}, 0, 5.0f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(TrajectoryCalculator::CalculateArcLength(r.from, r.to, r.height, 11), r.expected, 1e-3f)
            << r.name;

    EXPECT_TRUE(std::isnan(TrajectoryCalculator::CalculateArcLength({0, 0, 0}, {4, 0, 0}, -1, 4)));
}
