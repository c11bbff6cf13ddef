/*
 * Checks the 2D geometry helpers and the quadratic solver against small cases whose answers can be
 * worked out by hand. Most tests hold a table of rows, inputs first and expected results last, and
 * loop over it with one call or a few per row. Point lists go through a shared helper that
 * compares them in order, so a result with the right points but another starting point or winding
 * fails. Degenerate input, such as empty polygons, zero-length segments and underflowing
 * directions, sits in the same tables as the ordinary cases.
 */
#include "toolkit/geometry/Math2DUtils.h"
#include "toolkit/geometry/QuadraticEquation.h"

#include "GeometryTestText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <vector>

using namespace TamselExtra;
using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;
using geometry_test::Show;

namespace
{

std::string Show(const std::optional<Vector2>& p)
{
    return p ? Show(*p) : std::string("none");
}

// The size check must come first because the loop indexes both lists by the length of the actual
// one. A failed ASSERT leaves only this helper, so the calling test is marked as failed but
// carries on with its next statement.
void ExpectPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(actual[i] == expected[i])
            << i << ": " << Show(actual[i]) << " expected " << Show(expected[i]);
}

// Clockwise with y pointing up: up the left side, across the top, down the right. The cross
// products of successive points sum to -2, twice the area with a negative sign.
const std::vector<Vector2> ClockwiseSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

} // namespace

TEST(Math2DUtilsDistances, PointToRectSquaredIsZeroInsideAndOnTheEdge)
{
    const Rect r(0, 0, 2, 1);
    // The expected value is the squared gap on each axis, added up. For (-1, 3) the point is 1
    // left of the rectangle and 2 above it, so 1 + 4 = 5.
    struct Row
    {
        Vector2 p;
        float expected;
    } rows[] = {
        {{1, 0.5f}, 0.0f}, {{2, 1}, 0.0f}, {{3, 0.5f}, 1.0f}, {{-1, 3}, 5.0f}, {{4, -2}, 8.0f},
    };
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(Math2DUtils::PointToRectSquared(row.p, r), row.expected) << Show(row.p);
}

TEST(Math2DUtilsDistances, ClosestPointOnLine)
{
    // Columns are the point, a point on the line, the line's direction and the foot of the
    // perpendicular. The direction need not have unit length: in the first row the offset (2, 6)
    // dotted with (0, 2) is 12, divided by the squared length 4 gives 3, and (1, 1) + 3 * (0, 2) =
    // (1, 7). With a zero direction the line point itself is the answer.
    struct Row
    {
        Vector2 p, lp, ld, expected;
    } rows[] = {
        {{3, 7}, {1, 1}, {0, 2}, {1, 7}},
        {{3, 7}, {1, 1}, {2, 0}, {3, 1}},
        {{3, 7}, {1, 1}, {0, 0}, {1, 1}},
        {{2, 0}, {0, 0}, {1, 1}, {1, 1}},
        // The direction's squared length underflows to 0: treated as no direction.
        {{2, 0}, {5, 5}, {1e-30f, 1e-30f}, {5, 5}},
    };
    for (const Row& r : rows)
    {
        const Vector2 actual = Math2DUtils::ClosestPointOnLine(r.p, r.lp, r.ld);
        EXPECT_TRUE(actual == r.expected)
            << Show(r.p) << " on " << Show(r.lp) << "+t" << Show(r.ld) << " = " << Show(actual);
    }
    // The foot is (1, 7), 2 away from (3, 7), and the result stays squared.
    EXPECT_FLOAT_EQ(Math2DUtils::PointToLineSquared({3, 7}, {1, 1}, {0, 2}), 4.0f);
}

TEST(Math2DUtilsDistances, ClosestPointOnSegmentClampsToTheEnds)
{
    // The first row projects to 20 / 16 = 1.25 of the way along and is held at the end; the third
    // projects to -0.75 and is held at the start. In the last row both ends coincide, so that
    // point is the answer whatever the query.
    struct Row
    {
        Vector2 p, sa, sb, expected;
    } rows[] = {
        {{5, 5}, {0, 0}, {0, 4}, {0, 4}}, {{1, 2}, {0, 0}, {0, 4}, {0, 2}}, {{2, -3}, {0, 0}, {0, 4}, {0, 0}},
        {{1, 1}, {0, 0}, {2, 0}, {1, 0}}, {{7, 7}, {3, 3}, {3, 3}, {3, 3}},
    };
    for (const Row& r : rows)
    {
        const Vector2 actual = Math2DUtils::ClosestPointOnSegment(r.p, r.sa, r.sb);
        EXPECT_TRUE(actual == r.expected) << Show(r.p) << " = " << Show(actual);
    }
    // The nearest point is the end (0, 4), which leaves 5 across and 1 up: 25 + 1 = 26.
    EXPECT_FLOAT_EQ(Math2DUtils::PointToSegmentSquared({5, 5}, {0, 0}, {0, 4}), 26.0f);
}

TEST(Math2DUtilsDistances, SegmentToSegmentSquared)
{
    // Distances are squared, so a gap of 2 is listed as 4. Segments that cross or share a stretch
    // give 0, and a segment whose ends coincide is measured as a point.
    struct Row
    {
        Vector2 s1a, s1b, s2a, s2b;
        float expected;
    } rows[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 0.0f},  // crossing
        {{0, 0}, {1, 0}, {0, 2}, {1, 2}, 4.0f},  // parallel, apart
        {{0, 0}, {1, 0}, {3, 1}, {3, -1}, 4.0f}, // T, apart
        {{1, 1}, {1, 1}, {0, 0}, {2, 0}, 1.0f},  // first is a point
        {{0, 0}, {2, 0}, {5, 3}, {5, 3}, 18.0f}, // second is a point
        {{0, 0}, {4, 0}, {1, 0}, {2, 0}, 0.0f},  // collinear, sharing a stretch
        // Collinear and apart: the true gap, not the 0 the coinciding lines would suggest.
        {{0, 0}, {1, 0}, {3, 0}, {5, 0}, 4.0f},
        {{0, 0}, {1, 1}, {3, 3}, {4, 4}, 8.0f},
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(Math2DUtils::SegmentToSegmentSquared(r.s1a, r.s1b, r.s2a, r.s2b), r.expected)
            << Show(r.s1a) << Show(r.s1b) << " vs " << Show(r.s2a) << Show(r.s2b);
}

TEST(Math2DUtilsIntersections, LinesIntersect)
{
    // A point and an overlap exclude each other in these rows: one crossing gives a point, the
    // same line gives overlap without a point, and parallel lines apart give neither. In the
    // fourth row the second line has slope 1 through (2, 1), so it meets x = 0 at y = -1.
    struct Row
    {
        Vector2 p1, d1, p2, d2;
        std::optional<Vector2> point;
        bool overlap;
    } rows[] = {
        {{0, 0}, {1, 1}, {0, 2}, {1, -1}, Vector2(1, 1), false},
        {{0, 0}, {0, 1}, {0, 5}, {0, -2}, std::nullopt, true},   // the same vertical line
        {{0, 0}, {0, 1}, {1, 0}, {0, 1}, std::nullopt, false},   // two vertical lines apart
        {{0, 0}, {0, 1}, {2, 1}, {1, 1}, Vector2(0, -1), false}, // first vertical
        {{2, 1}, {1, 1}, {0, 0}, {0, 3}, Vector2(0, -1), false}, // second vertical
        {{0, 0}, {1, 2}, {1, 2}, {2, 4}, std::nullopt, true},    // same sloped line
        {{0, 0}, {1, 2}, {1, 0}, {2, 4}, std::nullopt, false},   // parallel sloped lines
        {{0, 0}, {1, 2}, {0, 0}, {-1, -2}, std::nullopt, true},  // same start point
        // Equal slopes whose direction product underflows: parallel, not a division by zero.
        {{0, 0}, {1e-30f, 1e-30f}, {0, 1}, {1e-30f, 1e-30f}, std::nullopt, false},
    };
    for (const Row& r : rows)
    {
        // Both outputs start with wrong values, a point no row expects and the opposite overlap
        // flag, so a call that leaves either one unwritten fails.
        std::optional<Vector2> point = Vector2(99, 99);
        bool overlap = !r.overlap;
        Math2DUtils::LinesIntersect(r.p1, r.d1, r.p2, r.d2, point, overlap);
        EXPECT_EQ(point.has_value(), r.point.has_value()) << Show(r.p1) << Show(r.d1) << " " << Show(point);
        // A mismatch in presence is reported above without stopping the test, so both sides must
        // hold a value before they are dereferenced.
        if (point && r.point)
        {
            EXPECT_TRUE(*point == *r.point) << Show(*point);
        }
        EXPECT_EQ(overlap, r.overlap) << Show(r.p1) << Show(r.d1) << " vs " << Show(r.p2) << Show(r.d2);
    }
}

TEST(Math2DUtilsIntersections, SegmentsAndLineSegmentKeepOnlyPointsInsideTheSegmentRects)
{
    // The last two columns are the answers of two functions for the same input: first with both
    // pairs of points as segments, then with the first pair stretched into an endless line. In the
    // first row the lines would cross at (1, 1), but the second segment stops at (0.5, 1.5), so
    // neither form reports a point.
    struct Row
    {
        Vector2 s1a, s1b, s2a, s2b;
        std::optional<Vector2> segments;
        std::optional<Vector2> lineSegment;
    } rows[] = {
        {{0, 0}, {1, 1}, {0, 2}, {0.5f, 1.5f}, std::nullopt, std::nullopt},
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, Vector2(1, 1), Vector2(1, 1)},
        // The crossing lies beyond the first segment but on the second: only the line form keeps it.
        {{0, 0}, {0.5f, 0.5f}, {0, 2}, {2, 0}, std::nullopt, Vector2(1, 1)},
        // Touching at an end point counts (bounds included).
        {{0, 0}, {1, 1}, {1, 1}, {2, 0}, Vector2(1, 1), Vector2(1, 1)},
    };
    for (const Row& r : rows)
    {
        std::optional<Vector2> point;
        // Starts as true so that the call has to clear it, since no row has overlapping segments.
        bool overlap = true;
        Math2DUtils::SegmentsIntersect(r.s1a, r.s1b, r.s2a, r.s2b, point, overlap);
        EXPECT_EQ(point.has_value(), r.segments.has_value())
            << Show(r.s1a) << Show(r.s1b) << " " << Show(point);
        if (point && r.segments)
        {
            EXPECT_TRUE(*point == *r.segments) << Show(*point);
        }
        EXPECT_FALSE(overlap);

        // The line form takes a direction rather than a second point, hence the subtraction. It
        // writes into the same point variable, which still holds the segment result, so in the
        // third row it must replace an empty value with (1, 1).
        Math2DUtils::LineSegmentIntersect(r.s1a, r.s1b - r.s1a, r.s2a, r.s2b, point, overlap);
        EXPECT_EQ(point.has_value(), r.lineSegment.has_value())
            << Show(r.s1a) << Show(r.s1b) << " " << Show(point);
        if (point && r.lineSegment)
        {
            EXPECT_TRUE(*point == *r.lineSegment) << Show(*point);
        }
    }
}

TEST(Math2DUtilsIntersections, AreParallelFloatAndInteger)
{
    EXPECT_FALSE(Math2DUtils::AreParallel(Vector2(2, 1), Vector2(3, 1)));
    EXPECT_TRUE(Math2DUtils::AreParallel(Vector2(2, 1), Vector2(-4, -2)));
    EXPECT_TRUE(Math2DUtils::AreParallel(Vector2(0, 1), Vector2(0, -7)));
    EXPECT_FALSE(Math2DUtils::AreParallel(Vector2(0, 1), Vector2(1, 0)));

    // The integer form divides in whole numbers, so it accepts pairs that are only nearly
    // parallel: (2, 1) and (3, 1) pass here although the float form above rejects them. A zero x
    // in the first vector needs a zero x in the second. The zero vector matches itself but not (0,
    // 5).
    struct Row
    {
        Vector2Int a, b;
        bool expected;
    } rows[] = {
        {{2, 1}, {3, 1}, true}, // 3 * 1 / 2 truncates to 1
        {{2, 1}, {4, 2}, true},
        {{2, 1}, {4, 3}, false},
        {{0, 3}, {1, 3}, false},
        {{0, 0}, {0, 5}, false},
        {{0, 3}, {0, -2}, true},
        {{0, 0}, {0, 0}, true},
        // The product wraps around in 32 bits instead of overflowing.
        {{1, 2}, {INT_MAX, -2}, true},
        // INT_MIN / -1 wraps to INT_MIN instead of trapping.
        {{-1, 1}, {INT_MIN, INT_MIN}, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Math2DUtils::AreParallel(r.a, r.b), r.expected)
            << "(" << r.a.x << ", " << r.a.y << ") (" << r.b.x << ", " << r.b.y << ")";
}

TEST(Math2DUtilsIntersections, SegmentPolyIntersectVisitsEdgesLazilyFromTheClosingEdge)
{
    // The segment at height 1 meets the closing edge on x = 0 before the edge on x = 2, which
    // fixes the order of the expected points. The two horizontal edges are parallel to it and add
    // nothing.
    const std::vector<Vector2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    std::vector<Vector2> found;
    for (const Vector2 p : Math2DUtils::SegmentPolyIntersect({-1, 1}, {3, 1}, square))
        found.push_back(p);
    // Edge (p0, p3) first, then (p1, p0), (p2, p1), (p3, p2).
    ExpectPoints(found, {{0, 1}, {2, 1}});

    // An edge lying on the segment overlaps and is skipped; its neighbours' end points are found.
    found.clear();
    for (const Vector2 p : Math2DUtils::SegmentPolyIntersect({-1, 0}, {3, 0}, square))
        found.push_back(p);
    ExpectPoints(found, {{0, 0}, {2, 0}});

    // A single point forms no edge, so the first step already reports the end of the sequence.
    const std::vector<Vector2> single = {{0, 0}};
    auto none = Math2DUtils::SegmentPolyIntersect({-1, 0}, {1, 0}, single);
    EXPECT_FALSE(none.Next().has_value());

    // The count is read at every step: a point appended mid-way adds the edge it closes.
    std::vector<Vector2> growing = {{0, 0}, {2, 0}, {2, 2}};
    // The sequence reads the caller's vector while it is being stepped, so the vector has to
    // outlive it.
    auto sequence = Math2DUtils::SegmentPolyIntersect({1, -1}, {1, 3}, growing);
    const std::optional<Vector2> first = sequence.Next(); // closing edge (p0, p2)
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(*first == Vector2(1, 1)) << Show(*first);
    // Makes (0, 2) the new p3. The remaining steps visit (p1, p0) at (1, 0), (p2, p1), which runs
    // parallel to the segment, and the added edge (p3, p2) at (1, 2). The closing edge already
    // visited is not repeated.
    growing.push_back({0, 2});
    std::vector<Vector2> rest;
    for (const Vector2 p : sequence)
        rest.push_back(p);
    ExpectPoints(rest, {{1, 0}, {1, 2}});
}

TEST(Math2DUtilsPolygons, IsPointInPoly)
{
    const std::vector<Vector2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // Polygons with fewer than three points have rules of their own: an empty one contains
    // nothing, a single point contains only itself, and two points act as a segment. The bounds
    // check can change the answer on the border, because a rectangle excludes its right edge.
    struct Row
    {
        std::vector<Vector2> polygon;
        Vector2 p;
        bool preBoundsCheck;
        bool expected;
    } rows[] = {
        {square, {1, 1}, false, true},
        {square, {1, 1}, true, true},
        {square, {2, 1}, true, false}, // right edge of the half-open bounds
        {square, {3, 1}, false, false},
        {square, {0, 1}, true, true}, // left edge is inside the bounds
        {{}, {0, 0}, false, false},
        {{{1, 1}}, {1, 1}, false, true},
        {{{1, 1}}, {1, 1.5f}, false, false},
        {{{0, 0}, {2, 2}}, {1, 1}, false, true},
        {{{0, 0}, {2, 2}}, {1, 1.5f}, false, false},
        // Two-point polygons along an axis still find their points.
        {{{0, 0}, {4, 0}}, {3, 0}, false, true},
        {{{0, 0}, {0, 4}}, {0, 5}, false, false},
        {{{0, 0}, {4, 0}, {2, 3}}, {2, 1}, false, true},
        {{{0, 0}, {4, 0}, {2, 3}}, {3.5f, 2}, false, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Math2DUtils::IsPointInPoly(r.p, r.polygon, r.preBoundsCheck), r.expected)
            << Show(r.p) << " in " << r.polygon.size() << " points, pre " << r.preBoundsCheck;
}

TEST(Math2DUtilsPolygons, IsPointOnSegment)
{
    // A point lies on the segment when its fraction along x equals its fraction along y and falls
    // between 0 and 1. For (1, 1.01) the fractions are 0.5 and 0.505, so it is off; (3, 3) has 1.5
    // on both axes and is past the end. When both ends coincide, only that point matches.
    struct Row
    {
        Vector2 p, sa, sb;
        bool expected;
    } rows[] = {
        {{1, 1}, {0, 0}, {2, 2}, true},
        {{3, 3}, {0, 0}, {2, 2}, false},
        {{1, 1.01f}, {0, 0}, {2, 2}, false},
        {{0, 0}, {0, 0}, {2, 2}, true},
        {{5, 5}, {5, 5}, {5, 5}, true},
        {{5, 6}, {5, 5}, {5, 5}, false},
        // Segments along an axis: the fixed coordinate must match and the other fraction be in [0, 1].
        {{1, 0}, {0, 0}, {2, 0}, true},
        {{1, 0.5f}, {0, 0}, {2, 0}, false},
        {{3, 0}, {0, 0}, {2, 0}, false},
        {{1, 3}, {1, 4}, {1, 2}, true},
        {{1, 5}, {1, 4}, {1, 2}, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Math2DUtils::IsPointOnSegment(r.p, r.sa, r.sb), r.expected)
            << Show(r.p) << " on " << Show(r.sa) << Show(r.sb);
}

TEST(Math2DUtilsPolygons, BoundsAndAverage)
{
    // The smallest coordinates are (-2, 3) and the largest (4, 5), giving a size of 6 by 2.
    EXPECT_TRUE(Math2DUtils::GetVectorsRect(std::vector<Vector2>{{1, 5}, {-2, 3}, {4, 4}}) ==
                Rect(-2, 3, 6, 2));
    EXPECT_TRUE(Math2DUtils::GetVectorsRect(std::vector<Vector2>{}) == Rect(0, 0, 0, 0));
    EXPECT_TRUE(Math2DUtils::GetVectorsRect(std::vector<Vector2Int>{{1, 5}, {-2, 3}}) == Rect(-2, 3, 3, 2));
    EXPECT_TRUE(Math2DUtils::GetVectorsRect(std::vector<Vector2Int>{}) == Rect(0, 0, 0, 0));
    EXPECT_TRUE(Math2DUtils::AverageVectors({{1, 5}, {-2, 3}, {4, 4}}) == Vector2(1, 4));
    // An empty list gives zero instead of a division by its count.
    EXPECT_TRUE(Math2DUtils::AverageVectors({}) == Vector2(0, 0));
}

TEST(Math2DUtilsPolygons, IsPolyClockwise)
{
    // The second row walks the unit square the other way round. Two points are not clockwise,
    // while three on a line are, although both enclose no area.
    struct Row
    {
        std::vector<Vector2> polygon;
        bool expected;
    } rows[] = {
        {ClockwiseSquare, true},
        {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}, false},
        {{{0, 0}, {1, 1}}, false},
        {{{0, 0}, {1, 1}, {2, 2}}, true}, // zero area counts as clockwise
    };
    for (const Row& r : rows)
        EXPECT_EQ(Math2DUtils::IsPolyClockwise(r.polygon), r.expected) << r.polygon.size();
}

TEST(Math2DUtilsPolygons, GetPolyOutwardsGivesMiterVectors)
{
    // Each vector moves its corner so that both neighbouring edges shift out by 1. At (0, 0) that
    // takes (-1, -1), whose length is about 1.41, so these are not unit vectors.
    ExpectPoints(Math2DUtils::GetPolyOutwards(ClockwiseSquare), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
    // Counter-clockwise order still points outwards.
    ExpectPoints(Math2DUtils::GetPolyOutwards({{1, 0}, {1, 1}, {0, 1}, {0, 0}}),
                 {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}});
    // A straight run has length 1.
    const std::vector<Vector2> outwards =
        Math2DUtils::GetPolyOutwards({{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}});
    // The point (0, 1) lies in the middle of the left side, so its vector is the plain edge
    // normal.
    EXPECT_TRUE(outwards[1] == Vector2(-1, 0)) << Show(outwards[1]);
    EXPECT_TRUE(Math2DUtils::GetPolyOutwards({}).empty());
}

TEST(Math2DUtilsPolygons, ExpandPolyline)
{
    // The amount is applied to either side, so 1 gives a band 2 wide. The outline runs along one
    // side and returns along the other: a two-point line starts on the right of its direction, the
    // three-point line below on the left.
    ExpectPoints(Math2DUtils::ExpandPolyline({{0, 0}, {2, 0}}, 1.0f), {{0, -1}, {2, -1}, {2, 1}, {0, 1}});
    ExpectPoints(Math2DUtils::ExpandPolyline({{0, 0}, {2, 0}, {4, 0}}, 0.5f),
                 {{0, 0.5f}, {2, 0.5f}, {4, 0.5f}, {4, -0.5f}, {2, -0.5f}, {0, -0.5f}});
    ExpectPoints(Math2DUtils::ExpandPolyline({{3, 3}}, 1.0f), {{3, 3}});
}

TEST(Math2DUtilsPolygons, RemovePolygonIntersections)
{
    // Outlines that do not cross themselves must come back with the same points in the same order.
    const std::vector<Vector2> triangle = {{0, 0}, {1, 0}, {0, 1}};
    ExpectPoints(Math2DUtils::RemovePolygonIntersections(triangle), triangle);
    ExpectPoints(Math2DUtils::RemovePolygonIntersections(ClockwiseSquare), ClockwiseSquare);
    // The right edge overshoots below the bottom edge, which crosses it: the overshooting point moves
    // to the crossing and the point after it goes.
    ExpectPoints(Math2DUtils::RemovePolygonIntersections({{0, 0}, {0, 4}, {4, 4}, {4, -0.5f}, {4.5f, 0}}),
                 {{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    // The first pass moves (4, -1) onto (4, 0) and drops (5, 0); in the next pass the crossing is the
    // doubled point itself, so that point goes.
    ExpectPoints(Math2DUtils::RemovePolygonIntersections({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {4, -1}, {5, 0}}),
                 {{0, 0}, {0, 4}, {4, 4}, {4, 0}});
}

TEST(Math2DUtilsPolygons, RectOffsetIntoPolygon)
{
    const Rect r(0, 0, 1, 1);
    // The result outlines the area the rectangle sweeps while it moves by the offset, listed
    // clockwise. A move along one axis keeps four corners: (0, 2) stretches the height from 1 to
    // 3. A diagonal move needs six, because the two corners at the sides of the path each leave a
    // slanted edge.
    struct Row
    {
        Vector2 off;
        std::vector<Vector2> expected;
    } rows[] = {
        {{0, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {{0, 2}, {{0, 0}, {0, 3}, {1, 3}, {1, 0}}},
        {{0, -2}, {{0, 1}, {1, 1}, {1, -2}, {0, -2}}},
        {{2, 0}, {{0, 0}, {0, 1}, {3, 1}, {3, 0}}},
        {{2, 2}, {{0, 0}, {0, 1}, {2, 3}, {3, 3}, {3, 2}, {1, 0}}},
        {{2, -2}, {{0, 0}, {0, 1}, {1, 1}, {3, -1}, {3, -2}, {2, -2}}},
        {{-2, 0}, {{-2, 0}, {-2, 1}, {1, 1}, {1, 0}}},
        {{-2, -2}, {{-2, -2}, {-2, -1}, {0, 1}, {1, 1}, {1, 0}, {-1, -2}}},
        // A NaN component counts as 0.
        {{NAN, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
    };
    for (const Row& row : rows)
    {
        // The comparison helper does not know which row it serves, so the trace adds the offset to
        // its failures.
        SCOPED_TRACE(Show(row.off));
        ExpectPoints(Math2DUtils::RectOffsetIntoPolygon(r, row.off), row.expected);
    }
}

TEST(QuadraticEquation, RootsAndCoefficients)
{
    // The flag picks the root with the minus sign. For 1, -3, 2 the discriminant is 9 - 8 = 1, so
    // the roots are (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1. With a = 0 the equation is linear and 2x
    // - 4 = 0 gives 2. No real root, or a and b both 0, gives NaN.
    struct Row
    {
        float a, b, c;
        bool neg;
        float expected; // NaN means not-a-number
    } rows[] = {
        {1, 0, -4, false, 2},  {1, 0, -4, true, -2}, {0, 2, -4, false, 2}, {1, 0, 4, false, NAN},
        {0, 0, 1, false, NAN}, {1, -3, 2, false, 2}, {1, -3, 2, true, 1},
    };
    for (const Row& r : rows)
    {
        const float x = QuadraticEquation(r.a, r.b, r.c).FindX(r.neg);
        // NaN compares unequal even to itself, so these rows need their own check.
        if (std::isnan(r.expected))
        {
            EXPECT_TRUE(std::isnan(x)) << r.a << " " << r.b << " " << r.c;
        }
        else
        {
            EXPECT_FLOAT_EQ(x, r.expected) << r.a << " " << r.b << " " << r.c;
        }
    }
    EXPECT_FLOAT_EQ(QuadraticEquation::FindX(1, 0, -4), 2.0f);
    EXPECT_FLOAT_EQ(QuadraticEquation(1, 0, -4).Evaluate(3), 5.0f);
    // FindA, FindB and FindC recover the missing coefficient from the other two and a root. Here
    // 4a - 4 = 0 at x = 2 gives a = 1.
    EXPECT_FLOAT_EQ(QuadraticEquation::FindA(0, -4, 2), 1.0f);
    // At x = 0 the unknown coefficient has no influence, and the answer must be NaN, not the
    // infinity that dividing -2 by 0 would give.
    EXPECT_TRUE(std::isnan(QuadraticEquation::FindA(1, 2, 0)));
    EXPECT_FLOAT_EQ(QuadraticEquation::FindB(1, -4, 2), 0.0f);
    EXPECT_TRUE(std::isnan(QuadraticEquation::FindB(1, 2, 0)));
    EXPECT_FLOAT_EQ(QuadraticEquation::FindC(1, 0, 2), -4.0f);
    // A negative coefficient keeps its own sign behind the fixed plus.
    EXPECT_EQ(QuadraticEquation(1.5f, -2, 0.25f).ToString(), "f(x) = 1.5x^2 + -2x + 0.25");
}
