/*
 * Checks ray hits, growth, containment and distance on float boxes, then containment and resizing
 * on integer boxes. The expected values are small enough to work out by hand. The two kinds differ
 * at the upper edge: a float box includes its maximum, an integer box does not.
 */
#include "engine/math/Bounds.h"
#include "engine/math/BoundsInt.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(Bounds, IntersectRayGivesEntryDistance)
{
    // The second argument is the full size, so this box reaches from -1 to 1 on each axis. A ray
    // starting inside has distance 0, and one sliding along a face counts as a hit.
    const Bounds box{Vector3::Zero(), {2, 2, 2}};
    struct Row
    {
        Vector3 origin, direction;
        bool hit;
        float distance;
    } rows[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4.0f},  {{-5, 0, 0}, {-1, 0, 0}, false, 0.0f},
        {{0, 0, 0}, {0, 1, 0}, true, 0.0f},   {{-5, 2, 0}, {1, 0, 0}, false, 0.0f},
        {{-5, 1, 0}, {1, 0, 0}, true, 4.0f},  {{-5, -5, 0}, {1, 1, 0}, true, 4.0f * std::sqrt(2.0f)},
        {{0, 0, 10}, {0, 0, -1}, true, 9.0f}, {{3, 3, 3}, {-1, -1, -1}, true, 2.0f * std::sqrt(3.0f)},
        {{3, 3, 3}, {1, 0, 0}, false, 0.0f},
    };
    for (const Row& r : rows)
    {
        // A value no hit can produce, which shows that a miss leaves the output untouched.
        float distance = -123.0f;
        EXPECT_EQ(box.IntersectRay(Ray(r.origin, r.direction), &distance), r.hit)
            << r.origin.x << "," << r.origin.y << "," << r.origin.z;
        if (r.hit)
        {
            EXPECT_NEAR(distance, r.distance, 1e-4f);
        }
        else
        {
            EXPECT_EQ(distance, -123.0f);
        }
        EXPECT_EQ(box.IntersectRay(Ray(r.origin, r.direction)), r.hit);
    }
}

TEST(Bounds, GrowsAndMeasures)
{
    Bounds b{{1, 1, 1}, {2, 2, 2}};
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 2, 2));
    b.Encapsulate(Vector3(-1, 1, 5));
    EXPECT_EQ(b.Min(), Vector3(-1, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 2, 5));
    b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_EQ(b.Max(), Vector3(2, 10.5f, 5));
    b.SetMinMax({0, 0, 0}, {4, 2, 2});
    // The amount is added to the full size: 4 + 2 = 6 in x, so each side moves out by 1 and the
    // center stays.
    b.Expand(2.0f);
    EXPECT_EQ(b.Size(), Vector3(6, 4, 4));
    b.Expand(Vector3(0, 2, 0));
    EXPECT_EQ(b.Size(), Vector3(6, 6, 4));
    EXPECT_EQ(b.center, Vector3(2, 1, 1));
    // Moves the lower corner only. With center (2, 1, 1) and size (6, 6, 4), the upper corner is
    // (5, 4, 3) and must stay there.
    b.SetMin({0, 0, 0});
    EXPECT_EQ(b.Max(), Vector3(5, 4, 3));

    const Bounds unit{Vector3::Zero(), {2, 2, 2}};
    EXPECT_TRUE(unit.Contains({1, 1, 1}));
    EXPECT_TRUE(unit.Contains({-1, 0, 0.5f}));
    EXPECT_FALSE(unit.Contains({1.001f, 0, 0}));
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(unit.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(unit.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(unit.ClosestPoint({0.5f, 0.5f, 0.5f}), Vector3(0.5f, 0.5f, 0.5f));
    // The closest point is (1, 1, 0), so the result is 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(unit.SqrDistance({4, 5, 0}), 25.0f);
    EXPECT_FLOAT_EQ(unit.SqrDistance({0, 0, 0}), 0.0f);
}

TEST(BoundsInt, ContainsIsHalfOpen)
{
    const BoundsInt b{{0, 0, 0}, {2, 3, 4}};
    struct Row
    {
        Vector3Int point;
        bool inside;
    } rows[] = {
        {{0, 0, 0}, true},  {{1, 2, 3}, true},  {{2, 0, 0}, false},
        {{0, 3, 0}, false}, {{0, 0, 4}, false}, {{-1, 0, 0}, false},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(b.Contains(r.point), r.inside) << r.point.x << "," << r.point.y << "," << r.point.z;
    }
    EXPECT_EQ(b.Max(), Vector3Int(2, 3, 4));
    EXPECT_EQ(b.Center(), Vector3(1, 1.5f, 2));
    // A negative size is allowed: the box then runs from 0 to 2, and the lower end is still
    // inside.
    EXPECT_TRUE(BoundsInt({2, 2, 2}, {-2, -2, -2}).Contains({0, 0, 0}));
    BoundsInt moved = b;
    moved.SetMin({1, 1, 1});
    EXPECT_EQ(moved, BoundsInt({1, 1, 1}, {1, 2, 3}));
}
