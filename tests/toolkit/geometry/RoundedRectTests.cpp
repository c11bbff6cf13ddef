/*
 * Checks an outline of four straight edges and four quarter circles, walked clockwise by a
 * parameter that covers one full turn from 0 to 1. Setup limits the radius, measures the lengths
 * and gives each of eight segments a share of the parameter range equal to its share of the
 * circumference. GetPoint brings the parameter into range, finds the segment that holds it and
 * asks that segment for a point and a direction. Most tests use the same 4 by 2 shape with radius
 * 0.5.
 */
#include "toolkit/geometry/RoundedRect.h"

#include "GeometryTestText.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace TamselExtra;
using engine::Vector2;
using geometry_test::Show;

namespace
{

// The tolerance is absolute because many expected components are 0, where a relative comparison
// would leave almost no room for rounding.
void ExpectPoint(const DirectionalPoint& actual, Vector2 point, Vector2 direction)
{
    EXPECT_NEAR(actual.point.x, point.x, 1e-5f) << Show(actual.point);
    EXPECT_NEAR(actual.point.y, point.y, 1e-5f) << Show(actual.point);
    EXPECT_NEAR(actual.direction.x, direction.x, 1e-5f) << Show(actual.direction);
    EXPECT_NEAR(actual.direction.y, direction.y, 1e-5f) << Show(actual.direction);
}

} // namespace

TEST(RoundedRect, SetupMeasuresTheOutline)
{
    const RoundedRect shape({-2, -1}, {2, 1}, 0.5f);
    EXPECT_FLOAT_EQ(shape.width(), 4.0f);
    EXPECT_FLOAT_EQ(shape.height(), 2.0f);
    EXPECT_FLOAT_EQ(shape.roundCorner(), 0.5f);
    // The radius is taken off both ends of an edge: 4 - 2 * 0.5 = 3 and 2 - 2 * 0.5 = 1. A corner
    // is a quarter circle, pi / 2 * 0.5 = 0.785, and the whole is 2 * (3 + 1) + 4 * 0.785 = 11.14.
    EXPECT_FLOAT_EQ(shape.straightWidth(), 3.0f);
    EXPECT_FLOAT_EQ(shape.straightHeight(), 1.0f);
    EXPECT_FLOAT_EQ(shape.cornerLength(), 0.7853982f);
    EXPECT_FLOAT_EQ(shape.circumference(), 11.141593f);

    // Clockwise from the left end of the top edge, relative to the centre of the shape. That is
    // why the moved shape below, centred on (10, 6), has the same points.
    const Vector2 expected[8] = {{-1.5f, 1}, {1.5f, 1},   {2, 0.5f},   {2, -0.5f},
                                 {1.5f, -1}, {-1.5f, -1}, {-2, -0.5f}, {-2, 0.5f}};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(shape.cornerPoints()[i] == expected[i]) << i << ": " << Show(shape.cornerPoints()[i]);

    // Only the size matters, not where the corners lie or their order.
    const RoundedRect moved({12, 7}, {8, 5}, 0.5f);
    EXPECT_FLOAT_EQ(moved.circumference(), shape.circumference());
    EXPECT_TRUE(moved.cornerPoints()[2] == expected[2]);
}

TEST(RoundedRect, SegmentsCoverTheParameterRangeWithoutGaps)
{
    const RoundedRect shape({-2, -1}, {2, 1}, 0.5f);
    const auto& segments = shape.segments();
    ASSERT_EQ(segments.size(), 8u);
    // Parameter 0 is the middle of the top edge, so segment 0 starts half an edge earlier, at
    // about -0.135, and the last corner ends at 1 - 0.135 = 0.865.
    const float a = 3.0f / shape.circumference() * 0.5f;
    EXPECT_FLOAT_EQ(segments[0].r0, -a);
    EXPECT_FLOAT_EQ(segments[7].r1, 1.0f - a);
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_EQ(segments[i].straight, i % 2 == 0) << i;
        if (i > 0)
        {
            // Compared exactly: with even a tiny gap, a parameter could fall between two segments
            // and belong to neither.
            EXPECT_EQ(segments[i].r0, segments[i - 1].r1) << i;
        }
    }
    // A corner's pivot is the centre of its circle; a straight segment leaves it at zero.
    EXPECT_TRUE(segments[1].pivot == Vector2(1.5f, 0.5f));
    EXPECT_TRUE(segments[5].pivot == Vector2(-1.5f, -0.5f));
    EXPECT_TRUE(segments[0].pivot == Vector2(0, 0));
}

TEST(RoundedRect, PointsAlongTheClockwiseOutline)
{
    const RoundedRect shape({-2, -1}, {2, 1}, 0.5f);
    const float a = 3.0f / shape.circumference() * 0.5f;
    const float k = shape.cornerLength() / shape.circumference();
    // Halfway round a corner the point is 45 degrees from its pivot, so it is radius * sqrt(0.5)
    // away on both axes.
    const float h = std::sqrt(0.5f) * 0.5f;
    struct Row
    {
        float f;
        // Without loop the parameter is clamped to 0 .. 1, so 1.25 gives the end point; with loop
        // it wraps, so 1.25 gives the same as 0.25 and -0.25 the same as 0.75.
        bool loop;
        Vector2 point, direction;
    } rows[] = {
        {0.0f, false, {0, 1}, {1, 0}},
        {0.25f, false, {2, 0}, {0, -1}},
        {0.5f, false, {0, -1}, {-1, 0}},
        {0.75f, false, {-2, 0}, {0, 1}},
        {a + k * 0.5f, false, {1.5f + h, 0.5f + h}, {std::sqrt(0.5f), -std::sqrt(0.5f)}},
        // The last stretch of the top edge is reached through negative parameters.
        {0.99f, false, {-0.01f * shape.circumference(), 1}, {1, 0}},
        {1.0f, false, {0, 1}, {1, 0}},
        {1.25f, false, {0, 1}, {1, 0}},
        {-3.0f, false, {0, 1}, {1, 0}},
        {1.25f, true, {2, 0}, {0, -1}},
        {-0.25f, true, {-2, 0}, {0, 1}},
        {2.0f, true, {0, 1}, {1, 0}},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "f " << r.f << " loop " << r.loop);
        ExpectPoint(shape.GetPoint(r.f, r.loop), r.point, r.direction);
    }
}

TEST(RoundedRect, RadiusIsLimitedByTheShortSide)
{
    const RoundedRect shape({-2, -1}, {2, 1}, 5.0f);
    EXPECT_FLOAT_EQ(shape.roundCorner(), 1.0f);
    EXPECT_FLOAT_EQ(shape.straightHeight(), 0.0f);
    // With the radius cut to 1, half the height, the left and right edges have no length and hold
    // no parameter. 0.25 then lands where two corners meet.
    EXPECT_EQ(shape.segments()[2].r0, shape.segments()[2].r1);
    EXPECT_EQ(shape.segments()[6].r0, shape.segments()[6].r1);
    ExpectPoint(shape.GetPoint(0.25f), {2, 0}, {0, -1});
}

TEST(RoundedRect, EmptyAndDegenerateShapesGiveTheZeroPoint)
{
    const RoundedRect empty;
    EXPECT_TRUE(empty.segments().empty());
    ExpectPoint(empty.GetPoint(0.3f), {0, 0}, {0, 0});

    // No size means no circumference to divide by: every range is empty.
    const RoundedRect dot({1, 1}, {1, 1}, 0.5f);
    EXPECT_EQ(dot.circumference(), 0.0f);
    ASSERT_EQ(dot.segments().size(), 8u);
    for (const RoundedRectSegment& segment : dot.segments())
    {
        EXPECT_EQ(segment.r0, 0.0f);
        EXPECT_EQ(segment.r1, 0.0f);
    }
    ExpectPoint(dot.GetPoint(0.3f, true), {0, 0}, {0, 0});

    // The shape itself is ordinary; the parameter is NaN, which lies in no segment's range.
    const RoundedRect nan({-2, -1}, {2, 1}, 0.5f);
    ExpectPoint(nan.GetPoint(NAN, true), {0, 0}, {0, 0});
}

TEST(RoundedRect, SegmentGetPointClampsAndHandlesEmptyRanges)
{
    RoundedRectSegment straight;
    straight.r0 = 0.2f;
    straight.r1 = 0.2f;
    straight.v0 = {1, 1};
    straight.v1 = {3, 1};
    straight.straight = true;
    // A range includes its start but not its end, so an empty one holds nothing, not even its own
    // start. GetPoint still answers, with v0, instead of dividing by the zero length.
    EXPECT_FALSE(straight.OnSegment(0.2f));
    ExpectPoint(straight.GetPoint(0.2f), {1, 1}, {1, 0});

    straight.r1 = 0.4f;
    EXPECT_TRUE(straight.OnSegment(0.2f));
    EXPECT_FALSE(straight.OnSegment(0.4f));
    // 0.3 is halfway through 0.2 .. 0.4, so the point is halfway from v0 to v1; 0.9 is clamped to
    // the end.
    ExpectPoint(straight.GetPoint(0.3f), {2, 1}, {1, 0});
    ExpectPoint(straight.GetPoint(0.9f), {3, 1}, {1, 0});
}

TEST(RoundedRect, SerializationHooksRoundTripTheUsedRadius)
{
    RoundedRect shape({-2, -1}, {2, 1}, 5.0f);
    shape.OnBeforeSerialize();
    EXPECT_TRUE(shape._c1 == Vector2(-2, -1));
    EXPECT_TRUE(shape._c2 == Vector2(2, 1));
    // The limited radius is stored, not the 5 that was asked for.
    EXPECT_FLOAT_EQ(shape._rc, 1.0f);

    RoundedRect loaded;
    loaded._c1 = shape._c1;
    loaded._c2 = shape._c2;
    loaded._rc = shape._rc;
    // The copied fields do nothing until this call rebuilds the lengths and segments from them, so
    // it must come after the copies.
    loaded.OnAfterDeserialize();
    EXPECT_FLOAT_EQ(loaded.circumference(), shape.circumference());
    ExpectPoint(loaded.GetPoint(0.5f), {0, -1}, {-1, 0});
}
