/*
 * Checks the path geometry, from raw points through per-point distances and directions to
 * positions sampled along the path. Most cases share one right-angled corner with sides of 3, 4
 * and 5, so expected values can be worked out by hand. Processing turns a LinearPath into linked
 * points, and interpolation then finds the two neighbours of a distance or fractional index and
 * blends them. Open and closed paths are compared throughout because they differ at the ends: one
 * clamps or gives nothing, the other wraps.
 */
#include "toolkit/paths/ComplexPath.h"
#include "toolkit/paths/PathProcessUtils.h"
#include "toolkit/paths/ProcessedLinearPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using engine::Vector3;
using namespace TamselExtra::Pathings;

namespace
{
// The segments measure 3 and 4, and the closing one back to the origin 5, so the length is 7 when
// open and 12 when closed.
LinearPath Corner(bool closed)
{
    LinearPath p;
    p.points = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    p.isClosed = closed;
    return p;
}

// Compares by distance between the points, so rounding in a normalised or blended vector does not
// fail a test.
void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_LT((a - b).Magnitude(), 1e-5f) << a.x << "," << a.y << "," << a.z;
}
} // namespace

TEST(LinearPathTest, ProcessedFieldsOpenAndClosed)
{
    const ProcessedLinearPath open(Corner(false));
    struct Row
    {
        float total, delta;
        Vector3 dir;
    };
    // Each direction points towards the next point. The last point of an open path has none, so it
    // repeats the direction of the segment that led to it.
    const Row openRows[] = {{0, 0, {1, 0, 0}}, {3, 3, {0, 1, 0}}, {7, 4, {0, 1, 0}}};
    ASSERT_EQ(open.points.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(open.points[i]->index, i);
        EXPECT_FLOAT_EQ(open.points[i]->totalDist, openRows[i].total);
        EXPECT_FLOAT_EQ(open.points[i]->deltaDist, openRows[i].delta);
        ExpectNear(open.points[i]->dir, openRows[i].dir);
        EXPECT_EQ(open.points[i]->up, Vector3(0, 1, 0));
    }
    EXPECT_EQ(open.points[0]->prev(), nullptr);
    EXPECT_EQ(open.points[2]->next(), nullptr);
    EXPECT_FLOAT_EQ(open.length, 7);

    const ProcessedLinearPath closed(Corner(true));
    EXPECT_FLOAT_EQ(closed.points[0]->deltaDist, 5) << "the closing segment";
    EXPECT_FLOAT_EQ(closed.points[2]->totalDist, 7) << "never adds the first point's delta";
    // From (3, 4) back to the origin is (-3, -4), divided by the length 5.
    ExpectNear(closed.points[2]->dir, Vector3(-0.6f, -0.8f, 0));
    EXPECT_EQ(closed.points[0]->prev(), closed.points[2]);
    EXPECT_EQ(closed.points[2]->next(), closed.points[0]);
    EXPECT_FLOAT_EQ(closed.openLength, 7);
    EXPECT_FLOAT_EQ(closed.length, 12);

    // Two coinciding positions: the second has no delta, the first no direction.
    LinearPath twin;
    twin.points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    const ProcessedLinearPath t(twin);
    EXPECT_FLOAT_EQ(t.points[2]->deltaDist, 0);
    EXPECT_EQ(t.points[1]->dir, Vector3());
    ExpectNear(t.points[2]->dir, Vector3(0, 1, 0));

    EXPECT_TRUE(ProcessedLinearPath(LinearPath{}).points.empty());
    // A closed path repeats its first point at the end, so three points become four; an open path
    // is returned as it is.
    EXPECT_EQ(Corner(true).CompletePoints(),
              (std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0, 0, 0}}));
    EXPECT_EQ(Corner(false).CompletePoints().size(), 3u);
}

TEST(LinearPathTest, InterpolationWrappingAndClamping)
{
    const ProcessedLinearPath open(Corner(false));
    const ProcessedLinearPath closed(Corner(true));
    struct Row
    {
        const ProcessedLinearPath* path;
        float dist;
        bool clamped;
        std::optional<Vector3> position;
    };
    // On the open path, distance 5 is 3 along the first side and 2 up the second. On the closed
    // one, 9.5 lies 2.5 into the closing side of 5, its midpoint. Unclamped distances wrap by 12:
    // -1 becomes 11, and 25.5 becomes 1.5.
    const Row rows[] = {
        {&open, 1.5f, true, Vector3(1.5f, 0, 0)},
        {&open, 5, true, Vector3(3, 2, 0)},
        {&open, 8, false, std::nullopt},
        {&open, 8, true, Vector3(3, 4, 0)},
        {&open, -1, false, std::nullopt},
        {&open, -1, true, Vector3(0, 0, 0)},
        {&closed, 9.5f, true, Vector3(1.5f, 2, 0)},
        {&closed, 12, true, Vector3(0, 0, 0)},
        {&closed, -1, false, Vector3(0.6f, 0.8f, 0)},
        {&closed, 25.5f, false, Vector3(1.5f, 0, 0)},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(std::to_string(r.dist) + (r.path == &open ? " open" : " closed"));
        const std::optional<Interpolation> at = r.path->Interpolate(r.dist, r.clamped);
        ASSERT_EQ(at.has_value(), r.position.has_value());
        if (at)
            ExpectNear(at->position(), *r.position);
    }
    // NaN fails every ordered comparison, so it needs an answer of its own: no result.
    EXPECT_FALSE(PathProcessUtils::Interpolate(open.points, std::nanf("")).has_value());

    // A ratio of exactly 1 or 0 collapses both ends onto the point that was hit, so the two
    // indices are equal.
    const Interpolation atEnd(open.points[1], open.points[2], 1.f);
    EXPECT_EQ(atEnd.index1, 2);
    EXPECT_EQ(atEnd.index2, 2);
    EXPECT_EQ(atEnd.point1, open.points[2]);
    const Interpolation atStart(open.points[1], open.points[2], 0.f);
    EXPECT_EQ(atStart.index2, 1);
    const Interpolation half(open.points[0], open.points[1], 0.5f);
    ExpectNear(half.direction(), Vector3(0.5f, 0.5f, 0)); // directions are not normalised again
    EXPECT_FLOAT_EQ(half.totalDist(), 1.5f);
    EXPECT_EQ(half.up(), Vector3(0, 1, 0));
    // Null points are accepted and give neutral values: the origin, the default up vector and
    // distance 0.
    Interpolation empty(nullptr, nullptr, 0.5f);
    EXPECT_EQ(empty.position(), Vector3());
    EXPECT_EQ(empty.up(), Vector3(0, 1, 0));
    EXPECT_EQ(empty.totalDist(), 0.f);
}

TEST(LinearPathTest, SmoothPositionsSamplingAndIndexLookups)
{
    const ProcessedLinearPath open(Corner(false));
    const Interpolation first(open.points[0], open.points[1], 0.5f);
    EXPECT_EQ(first.smoothPosition(), first.position()) << "no point before the first";
    LinearPath four;
    four.points = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}};
    const ProcessedLinearPath p4(four);
    const Interpolation mid(p4.points[1], p4.points[2], 0.5f);
    ExpectNear(mid.smoothPosition(), Vector3(1.5f, 0.5f, 0)); // symmetric neighbours
    // Away from the middle the neighbours no longer cancel out, so the smoothed position leaves
    // the straight segment.
    const Interpolation quarter(p4.points[1], p4.points[2], 0.25f);
    EXPECT_NE(quarter.smoothPosition(), quarter.position());

    // Samples are evenly spaced from start to end: length 7 with three samples gives 0, 3.5 and 7,
    // and 3.5 lies 0.5 up the second side.
    const std::vector<Vector3> samples = open.Explode(3);
    ASSERT_EQ(samples.size(), 3u);
    ExpectNear(samples[0], {0, 0, 0});
    ExpectNear(samples[1], {3, 0.5f, 0});
    ExpectNear(samples[2], {3, 4, 0});
    const std::vector<Vector3> loop = ProcessedLinearPath(Corner(true)).Explode(5);
    ASSERT_EQ(loop.size(), 5u);
    ExpectNear(loop.back(), {0, 0, 0}); // a closed path ends at its first point
    EXPECT_TRUE(open.Explode(0).empty());
    EXPECT_EQ(open.SmoothExplode(3).size(), 3u);

    struct Row
    {
        float index;
        bool clamped;
        std::optional<std::pair<int, int>> indices;
        float ratio;
    };
    // Four points have indices 0 to 3. With clamping, 4 still lands on the last point, but 4.5
    // gives no result; -2 goes to the first point only when clamped.
    const Row rows[] = {{1.25f, true, std::pair{1, 2}, 0.25f}, {3, true, std::pair{3, 3}, 1},
                        {4, true, std::pair{3, 3}, 1},         {4.5f, true, std::nullopt, 0},
                        {-2, true, std::pair{0, 0}, 0},        {-2, false, std::nullopt, 0}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.index);
        const auto at = PathProcessUtils::InterpolatePosition(p4.points, r.index, r.clamped);
        ASSERT_EQ(at.has_value(), r.indices.has_value());
        if (!at)
            continue;
        EXPECT_EQ(at->index1, r.indices->first);
        EXPECT_EQ(at->index2, r.indices->second);
        EXPECT_FLOAT_EQ(at->ratio, r.ratio);
    }
    EXPECT_FALSE(PathProcessUtils::InterpolatePosition(std::vector<std::shared_ptr<Point>>{}, 0).has_value());
    // Point 1 lies at distance 3, so moving 2 further reaches distance 5.
    const auto from = PathProcessUtils::InterpolateFromPoint(open.points, 1, 2);
    ASSERT_TRUE(from);
    ExpectNear(from->position(), {3, 2, 0});
    // Index 3 is past the last of the three points, so there is no result even for an offset of 0.
    EXPECT_FALSE(PathProcessUtils::InterpolateFromPoint(open.points, 3, 0));
}

TEST(LinearPathTest, ComplexControlPointHandles)
{
    ComplexControlPoint c;
    c.SetPrevHandle({1, 2, 3});
    c.SetNextHandle({4, 5, 6});
    // The stored handle stays hidden until its type is Free; until then the getter returns zero.
    // Each side has its own type, so freeing the previous handle leaves the next one hidden.
    EXPECT_EQ(c.PrevHandle(), Vector3());
    c.prevHandleType = ComplexControlPoint::HandleType::Free;
    EXPECT_EQ(c.PrevHandle(), Vector3(1, 2, 3));
    EXPECT_EQ(c.NextHandle(), Vector3());
    EXPECT_EQ(c._nextHandle, Vector3(4, 5, 6)) << "the setter always stores";
    ComplexPath path;
    EXPECT_TRUE(path.controlPoints.empty());
    EXPECT_FALSE(path.loop);
}
