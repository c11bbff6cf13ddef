/*
 * Checks the 3D helpers for projections, segments, triangles, splines and bounds, and the
 * parametric line type. Expected values come from axis-aligned or otherwise simple shapes, so each
 * can be followed by hand. Several helpers return a flag or a distance and write further results
 * through reference arguments; the tests check those outputs too, often after presetting them to
 * values no row expects. Degenerate shapes and empty lists have defined results, which are fixed
 * here alongside the ordinary ones.
 */
#include "toolkit/geometry/Math3DUtils.h"

#include "GeometryTestText.h"
#include "toolkit/geometry/LineEquation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace TamselExtra;
using engine::Bounds;
using engine::BoundsInt;
using engine::Vector3;
using engine::Vector3Int;
using geometry_test::Show;

TEST(Math3DUtilsProjections, ProjectForwardCapsTheAngleAtNinetyDegrees)
{
    EXPECT_TRUE(Math3DUtils::ProjectForward({3, 4, 0}, {2, 0, 0}) == Vector3(3, 0, 0));
    // The float cosine of 90 degrees is slightly negative, so the result points a hair backwards.
    const Vector3 behind = Math3DUtils::ProjectForward({3, 4, 0}, {-2, 0, 0});
    EXPECT_GT(behind.x, 0.0f);
    // The vector has length 5 and the float cosine is about -4.37e-8, so the product is -2.19e-7.
    // Along the direction (-1, 0, 0) that becomes positive.
    EXPECT_NEAR(behind.x, 2.19e-7f, 0.01e-7f);
    EXPECT_EQ(behind.y, 0.0f);
    EXPECT_EQ(behind.z, 0.0f);
}

TEST(Math3DUtilsProjections, PointOnLine)
{
    // The direction's length cancels out: in the second row the offset along y is 3, so the foot
    // is at y = 1 + 3 = 4. A zero direction yields the line point.
    struct Row
    {
        Vector3 point, linePoint, lineDir, expected;
    } rows[] = {
        {{3, 4, 5}, {0, 0, 0}, {1, 0, 0}, {3, 0, 0}},
        {{3, 4, 5}, {1, 1, 1}, {0, 2, 0}, {1, 4, 1}},
        {{3, 4, 5}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
    };
    for (const Row& r : rows)
    {
        EXPECT_TRUE(Math3DUtils::ProjectPointOnLine(r.point, r.linePoint, r.lineDir) == r.expected)
            << Show(r.point);
        // PointToLine returns the offset from the point to its foot as a vector, not a distance.
        EXPECT_TRUE(Math3DUtils::PointToLine(r.point, r.linePoint, r.lineDir) == r.expected - r.point);
    }
}

TEST(Math3DUtilsProjections, ProjectPointOnSegment)
{
    Vector3 proj;
    float factor = 0.0f;
    // The return value tells whether the foot lies within the segment, but the outputs are not
    // clamped: the foot is at x = 3 on a segment of length 2, so the factor is 3 / 2 = 1.5.
    EXPECT_FALSE(Math3DUtils::ProjectPointOnSegment({3, 1, 0}, {0, 0, 0}, {2, 0, 0}, proj, factor));
    EXPECT_TRUE(proj == Vector3(3, 0, 0)) << Show(proj);
    EXPECT_FLOAT_EQ(factor, 1.5f);

    EXPECT_TRUE(Math3DUtils::ProjectPointOnSegment({1, 5, 0}, {0, 0, 0}, {2, 0, 0}, proj, factor));
    EXPECT_FLOAT_EQ(factor, 0.5f);

    // Without a length there is no factor, so it is NaN and the call reports false, yet the
    // projection is still set to the shared end point.
    EXPECT_FALSE(Math3DUtils::ProjectPointOnSegment({1, 5, 0}, {2, 2, 2}, {2, 2, 2}, proj, factor));
    EXPECT_TRUE(proj == Vector3(2, 2, 2));
    EXPECT_TRUE(std::isnan(factor));
}

TEST(Math3DUtilsSegments, LineSegmentApproxIntersect)
{
    // The reported point is halfway between the nearest points of the two lines. In the first row
    // these are (1, 0, 0) and (1, 0, 1), giving z = 0.5. The call reports false for parallel lines
    // or when a nearest point falls outside its segment.
    struct Row
    {
        Vector3 pa1, pa2, pb1, pb2;
        bool expected;
        Vector3 intersect;
    } rows[] = {
        {{0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {1, 1, 1}, true, {1, 0, 0.5f}},
        {{0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, false, {0, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false, {0, 0, 0}},
        // Before the start of the second segment.
        {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 3, 0}, false, {0, 0, 0}},
        // Far apart skew segments still report the midpoint.
        {{0, 0, 0}, {2, 0, 0}, {1, -1, 100}, {1, 1, 100}, true, {1, 0, 50}},
    };
    for (const Row& r : rows)
    {
        // Preset to a value no row expects, because a false result must also reset the point to
        // zero.
        Vector3 intersect(9, 9, 9);
        EXPECT_EQ(Math3DUtils::LineSegmentApproxIntersect(r.pa1, r.pa2, r.pb1, r.pb2, intersect), r.expected)
            << Show(r.pb1) << Show(r.pb2);
        EXPECT_TRUE(intersect == r.intersect) << Show(intersect);
    }
}

TEST(Math3DUtilsSegments, LineSegmentShortestPath)
{
    // The call returns the squared distance, and r1 and r2 are the fractions along each segment
    // where the nearest points lie. In the third row the end of the first segment faces the middle
    // of the second, so they are 1 and 0.5. Parallel segments have many nearest pairs; the first
    // row settles on the two starts.
    struct Row
    {
        Vector3 s1a, s1b, s2a, s2b;
        float squared, r1, r2;
    } rows[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 1.0f, 0.0f, 0.0f},
        {{0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {1, 1, 1}, 1.0f, 0.5f, 0.5f},
        {{0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, -1, 0}, 4.0f, 1.0f, 0.5f},
        {{0, 0, 0}, {1, 0, 0}, {-2, 1, 0}, {-2, 3, 0}, 5.0f, 0.0f, 0.0f},
        // Two points: no division by the zero lengths.
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 3.0f, 0.0f, 0.0f},
        // A point against a segment.
        {{1, 2, 0}, {1, 2, 0}, {0, 0, 0}, {2, 0, 0}, 4.0f, 0.0f, 0.5f},
    };
    for (const Row& r : rows)
    {
        // Fractions lie between 0 and 1, so -1 exposes an output that was never written.
        float r1 = -1.0f;
        float r2 = -1.0f;
        EXPECT_FLOAT_EQ(Math3DUtils::LineSegmentShortestPath(r.s1a, r.s1b, r.s2a, r.s2b, r1, r2), r.squared)
            << Show(r.s2a) << Show(r.s2b);
        EXPECT_FLOAT_EQ(r1, r.r1) << Show(r.s2a) << Show(r.s2b);
        EXPECT_FLOAT_EQ(r2, r.r2) << Show(r.s2a) << Show(r.s2b);
    }
}

TEST(Math3DUtilsTriangles, IsInTriangleIgnoresY)
{
    const Vector3 t1(0, 0, 0), t2(1, 0, 0), t3(0, 0, 1);
    struct Row
    {
        Vector3 p;
        bool forward;
        bool reversed;
    } rows[] = {
        {{0.2f, 5, 0.2f}, true, true},
        {{1, 0, 1}, false, false},
        {{-0.1f, 0, 0.5f}, false, false},
        // An edge point's zero side counts with the non-negative ones, so only one winding holds it.
        {{0.5f, 0, 0}, true, false},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(Math3DUtils::IsInTriangle(r.p, t1, t2, t3), r.forward) << Show(r.p);
        // Swapping two corners reverses the winding, which flips the sign of each side test. A
        // point strictly inside must be accepted both ways.
        EXPECT_EQ(Math3DUtils::IsInTriangle(r.p, t1, t3, t2), r.reversed) << "reversed " << Show(r.p);
    }
}

TEST(Math3DUtilsTriangles, BarycentricCoordinates)
{
    const Vector3 a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
    // The weights belong to a, b and c in that order and sum to 1. For (2, 2, 0) b and c both
    // weigh 1, which leaves -1 for a, and a negative weight means outside.
    struct Row
    {
        Vector3 p;
        bool inside;
        float u, v, w;
    } rows[] = {
        {a, true, 1, 0, 0},
        {b, true, 0, 1, 0},
        {c, true, 0, 0, 1},
        {{0.5f, 0.5f, 0}, true, 0.5f, 0.25f, 0.25f},
        // Off the plane: projected implicitly.
        {{0.5f, 0.5f, 7}, true, 0.5f, 0.25f, 0.25f},
        {{2, 2, 0}, false, -1, 1, 1},
    };
    for (const Row& r : rows)
    {
        float u = 0, v = 0, w = 0;
        EXPECT_EQ(Math3DUtils::Barycentric(r.p, a, b, c, u, v, w), r.inside) << Show(r.p);
        EXPECT_FLOAT_EQ(u, r.u) << Show(r.p);
        EXPECT_FLOAT_EQ(v, r.v) << Show(r.p);
        EXPECT_FLOAT_EQ(w, r.w) << Show(r.p);
        // Weighting the corners gives back the point's projection onto the triangle's plane, so z
        // returns as 0 even for the row at height 7. It holds outside the triangle as well.
        EXPECT_TRUE(Math3DUtils::InverseBarycentric(a, b, c, u, v, w) == Vector3(r.p.x, r.p.y, 0))
            << Show(r.p);
    }

    float u = 0, v = 0, w = 0;
    // Three equal corners span no area to divide by, so only the false result is checked, not the
    // weights.
    EXPECT_FALSE(Math3DUtils::Barycentric({1, 1, 1}, a, a, a, u, v, w));
}

TEST(Math3DUtilsSplines, CatmullRomPassesThroughTheInnerPoints)
{
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 1, 0), p3(3, 1, 0);
    // The curve runs from p1 at t = 0 to p2 at t = 1, with p0 and p3 shaping the tangents. t is
    // not clamped: at 2 the cubic continues to y = (2 + 12 - 16) / 2 = -1.
    struct Row
    {
        float t;
        Vector3 expected;
    } rows[] = {
        {0.0f, p1},
        {1.0f, p2},
        {0.5f, {1.5f, 0.5f, 0}},
        {2.0f, {3, -1, 0}},
    };
    for (const Row& r : rows)
    {
        const Vector3 actual = Math3DUtils::GetCatmullRomPosition(r.t, p0, p1, p2, p3);
        EXPECT_TRUE(actual == r.expected) << r.t << ": " << Show(actual);
    }
}

TEST(Math3DUtilsBounds, BoundsOfPointsAndUnions)
{
    const std::vector<Vector3Int> ints = {{1, 2, 3}, {4, 0, 3}};
    const BoundsInt intBox = Math3DUtils::GetBounds(ints);
    EXPECT_TRUE(intBox.position == Vector3Int(1, 0, 3)) << Show(intBox.position);
    // The size is the largest minus the smallest coordinate, without counting the end cell: 4 - 1
    // = 3 along x, and 0 along z where both points agree. A single point therefore has size zero.
    EXPECT_TRUE(intBox.size == Vector3Int(3, 2, 0)) << Show(intBox.size);
    EXPECT_TRUE(Math3DUtils::GetBounds(std::vector<Vector3Int>{}) == BoundsInt());
    const std::vector<Vector3Int> single = {{5, 6, 7}};
    EXPECT_TRUE(Math3DUtils::GetBounds(single) == BoundsInt(Vector3Int(5, 6, 7), Vector3Int(0, 0, 0)));

    const std::vector<Vector3> floats = {{1, 2, 3}, {3, 0, 3}};
    const Bounds box = Math3DUtils::GetBounds(floats);
    EXPECT_TRUE(box.center == Vector3(2, 1, 3)) << Show(box.center);
    EXPECT_TRUE(box.Size() == Vector3(2, 2, 0)) << Show(box.Size());
    EXPECT_TRUE(Math3DUtils::GetBounds(std::vector<Vector3>{}) == Bounds());

    // Boxes are given as centre and size. The second reaches x = 3 + 1 = 4, and the third, 6 high,
    // sets y to -3 and 3.
    const std::vector<Bounds> boxes = {Bounds({0, 0, 0}, {2, 2, 2}), Bounds({3, 0, 0}, {2, 2, 2}),
                                       Bounds({0, 0, 0}, {1, 6, 1})};
    const Bounds united = Math3DUtils::UnionBounds(boxes);
    EXPECT_TRUE(united.Min() == Vector3(-1, -3, -1)) << Show(united.Min());
    EXPECT_TRUE(united.Max() == Vector3(4, 3, 1)) << Show(united.Max());
    EXPECT_TRUE(Math3DUtils::UnionBounds(std::vector<Bounds>{}) == Bounds());

    EXPECT_TRUE(Math3DUtils::AverageVectors(floats) == Vector3(2, 1, 3));
    EXPECT_TRUE(Math3DUtils::AverageVectors(std::vector<Vector3>{}) == Vector3::Zero());
}

TEST(LineEquation, EvaluateAtUsesTheFirstUsableAxis)
{
    const LineEquation line({1, 2, 3}, {2, 0, 0});
    // The first coordinate, in x, y, z order, that is given and along which the line moves decides
    // the result. For x = 5, k = (5 - 1) / 2 = 2. Later coordinates are not compared: the third
    // row asks for y = 7 and still gets y = 2.
    struct Row
    {
        std::optional<float> x, y, z;
        std::optional<Vector3> expected;
    } rows[] = {
        {5.0f, std::nullopt, std::nullopt, Vector3(5, 2, 3)},
        {std::nullopt, 7.0f, std::nullopt, std::nullopt},
        {3.0f, 7.0f, std::nullopt, Vector3(3, 2, 3)},
        // Neither given axis moves along the line.
        {std::nullopt, 2.0f, 9.0f, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Row& r : rows)
    {
        const std::optional<Vector3> actual = line.EvaluateAt(r.x, r.y, r.z);
        // Stops the test on a mismatch, so the expected value below can be dereferenced once the
        // actual one is present.
        ASSERT_EQ(actual.has_value(), r.expected.has_value());
        if (actual)
        {
            EXPECT_TRUE(*actual == *r.expected) << Show(*actual);
        }
    }
    const LineEquation vertical({1, 2, 3}, {0, 1, 0});
    // The given x is skipped because this line does not move along x, so y decides: k = 5 - 2 = 3.
    const std::optional<Vector3> fromY = vertical.EvaluateAt(1.0f, 5.0f);
    ASSERT_TRUE(fromY.has_value());
    EXPECT_TRUE(*fromY == Vector3(1, 5, 3)) << Show(*fromY);
    EXPECT_TRUE(line.Evaluate(1.5f) == Vector3(4, 2, 3));
}

TEST(LineEquation, TextForm)
{
    // Components are printed with two decimals, and a negative one keeps its sign.
    EXPECT_EQ(LineEquation({1, 2, 3}, {2, 0, -0.5f}).ToString(),
              "l : (1.00, 2.00, 3.00) + k(2.00, 0.00, -0.50)");
}
