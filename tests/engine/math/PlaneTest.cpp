/*
 * Checks planes and the rays cast at them. A plane is a unit normal and a distance, and a point p
 * lies on it when dot(normal, p) + distance is 0. Raycasts, side tests and moves are all checked
 * through that signed distance. Rays normalize their direction, so distances along them are in
 * world units.
 */
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Ray2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(Plane, RaycastReportsSignedDistance)
{
    const Plane floor{Vector3::Up(), Vector3(0, 1, 0)};
    // A hit needs a distance above 0, so starting on the plane is a miss. A plane behind the ray
    // is a miss that still reports its negative distance, as in 1 - 3 = -2; a parallel ray reports
    // 0.
    struct Row
    {
        Vector3 origin, direction;
        bool hit;
        float enter;
    } rows[] = {
        {{0, 0, 0}, {0, 1, 0}, true, 1.0f},   {{0, 3, 0}, {0, 1, 0}, false, -2.0f},
        {{0, 3, 0}, {0, -1, 0}, true, 2.0f},  {{0, 0, 0}, {1, 0, 0}, false, 0.0f},
        {{0, 1, 0}, {1, 0, 0}, false, 0.0f},  {{0, 0, 0}, {1, 1, 0}, true, std::sqrt(2.0f)},
        {{5, 1, 5}, {0, -1, 0}, false, 0.0f},
    };
    for (const Row& r : rows)
    {
        // A value no row expects, which shows that enter is written on a miss as well.
        float enter = -99.0f;
        EXPECT_EQ(floor.Raycast(Ray(r.origin, r.direction), enter), r.hit)
            << r.origin.x << "," << r.origin.y << "," << r.origin.z;
        EXPECT_NEAR(enter, r.enter, 1e-5f);
    }
}

TEST(Plane, ConstructionSidesAndMoves)
{
    // The normal follows cross(b - a, c - a): here straight up.
    const Plane p{Vector3(0, 2, 0), Vector3(0, 2, 1), Vector3(1, 2, 0)};
    EXPECT_EQ(p.normal, Vector3::Up());
    EXPECT_FLOAT_EQ(p.distance, -2.0f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({7, 5, -3}), 3.0f);
    EXPECT_TRUE(p.GetSide({0, 3, 0}));
    // A point on the plane does not count as being on the positive side.
    EXPECT_FALSE(p.GetSide({0, 2, 0}));
    EXPECT_TRUE(p.SameSide({0, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(p.SameSide({0, 0, 0}, {0, 3, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({4, 9, 4}), Vector3(4, 2, 4));

    const Plane scaled{Vector3(0, 0, 5), 3.0f};
    // The normal is normalized but the distance is kept as given, so the plane is z = -3, not z =
    // -0.6.
    EXPECT_EQ(scaled.normal, Vector3::Forward());
    EXPECT_FLOAT_EQ(scaled.GetDistanceToPoint({0, 0, -3}), 0.0f);

    const Plane flipped = p.Flipped();
    EXPECT_EQ(flipped.normal, Vector3::Down());
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint({0, 3, 0}), -1.0f);

    const Plane moved = Plane::Translate(p, {5, 1, 0});
    // The plane y = 2 moves up by 1; the x part of the offset runs along the plane and has no
    // effect.
    EXPECT_FLOAT_EQ(moved.GetDistanceToPoint({0, 3, 0}), 0.0f);
    Plane inPlace = p;
    inPlace.Translate({0, -2, 0});
    EXPECT_FLOAT_EQ(inPlace.GetDistanceToPoint(Vector3::Zero()), 0.0f);
}

TEST(Ray, DirectionIsNormalized)
{
    const Ray r{{1, 0, 0}, {0, 0, 10}};
    EXPECT_EQ(r.direction, Vector3::Forward());
    EXPECT_EQ(r.GetPoint(2.5f), Vector3(1, 0, 2.5f));
    // A zero direction stays zero instead of turning into NaN.
    EXPECT_EQ(Ray({0, 0, 0}, Vector3::Zero()).direction, Vector3::Zero());
    const Ray2D r2{{1, 1}, {3, 4}};
    EXPECT_EQ(r2.direction, Vector2(0.6f, 0.8f));
    EXPECT_EQ(r2.GetPoint(5.0f), Vector2(4, 5));
}
