/*
 * Checks the vector, rectangle, box, matrix, random and big-number helpers of MathExtensions, and
 * the bit layout of Decimal. Many of the tests loop over a local table of inputs and expected
 * results, so a new edge case is usually a new row, and Show puts the failing values into the
 * message. The tables pin down conventions that callers can depend on: rounding of halves, which
 * edges count as inside, the order of corners and cells, and what a zero extent gives. The tests
 * share no fixture; the one piece of global state touched is the shared random source, which its
 * test seeds before use.
 */
#include "toolkit/geometry/MathExtensions.h"

#include "GeometryTestText.h"
#include "engine/math/Random.h"
#include "toolkit/geometry/Decimal.h"
#include "toolkit/helpers/BigInteger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace TamselExtra;
using engine::Bounds;
using engine::BoundsInt;
using engine::Rect;
using engine::RectInt;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using geometry_test::Show;

namespace
{
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST(MathExtensionsVectors, AverageOfComponents)
{
    EXPECT_FLOAT_EQ(MathExtensions::Average(Vector2(1.0f, 3.0f)), 2.0f);
    EXPECT_FLOAT_EQ(MathExtensions::Average(Vector3(1.0f, 2.0f, 6.0f)), 3.0f);
}

// The comparison works on the squared length: 9e-6 squared is 8.1e-11 and passes as zero, while
// (1e-6, -1e-6) gives only 2e-12.
TEST(MathExtensionsVectors, IsZeroUsesTheApproximateVectorComparison)
{
    struct Row
    {
        Vector2 v;
        bool expected;
    } rows[] = {
        {{0.0f, 0.0f}, true},
        {{1e-6f, -1e-6f}, true},
        {{9e-6f, 0.0f}, true},
        // 1e-5 squared is just above the 9.99999944e-11 threshold.
        {{1e-5f, 0.0f}, false},
        {{0.0f, 1.0f}, false},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(MathExtensions::IsZero(r.v), r.expected) << Show(r.v);
        // Swapping x and y into z and x runs the same row through the 3D overload, with the
        // nonzero part landing on z for the rows that set only x.
        EXPECT_EQ(MathExtensions::IsZero(Vector3(r.v.y, 0.0f, r.v.x)), r.expected) << Show(r.v);
    }
}

TEST(MathExtensionsVectors, AbsKeepsNegativeZeroAndNaN)
{
    const Vector3 result = MathExtensions::Abs(Vector3(-3.0f, -0.0f, NaN));
    EXPECT_EQ(result.x, 3.0f);
    EXPECT_EQ(result.y, 0.0f);
    // Negative zero compares equal to 0.0f, so the check above passes for either sign; only the
    // sign bit shows that Abs left -0.0f as it was.
    EXPECT_TRUE(std::signbit(result.y));
    EXPECT_TRUE(std::isnan(result.z));
    const Vector2 flat = MathExtensions::Abs(Vector2(2.0f, -5.0f));
    EXPECT_EQ(flat.x, 2.0f);
    EXPECT_EQ(flat.y, 5.0f);
}

TEST(MathExtensionsVectors, ClampPerComponentWithMinWinning)
{
    const Vector3 v = MathExtensions::Clamp(Vector3(-2.0f, 0.5f, 9.0f), 0.0f, 1.0f);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.5f);
    EXPECT_EQ(v.z, 1.0f);
    // Crossed bounds: below min gives min, anything else above max gives max.
    const Vector2 crossed = MathExtensions::Clamp(Vector2(0.5f, 3.0f), 1.0f, 0.0f);
    // 0.5 is below min 1, so it becomes 1 although that exceeds max 0. The other component, 3, is
    // not below 1 but is above 0, so it becomes 0.
    EXPECT_EQ(crossed.x, 1.0f);
    EXPECT_EQ(crossed.y, 0.0f);
}

TEST(MathExtensionsVectors, MultDivideAndFlat)
{
    EXPECT_TRUE(MathExtensions::Mult(Vector3(1, 2, 3), 2, 3, 4) == Vector3(2, 6, 12));
    EXPECT_TRUE(MathExtensions::Mult(Vector2(1, 2), Vector2(-1, 0.5f)) == Vector2(-1, 1));
    const Vector3 divided = MathExtensions::Divide(Vector3(1, 3, -4), Vector3(0, 2, 4));
    // Divide does not guard against a zero divisor: 1 / 0 follows IEEE rules and gives positive
    // infinity instead of throwing or returning 0.
    EXPECT_EQ(divided.x, Inf);
    EXPECT_EQ(divided.y, 1.5f);
    EXPECT_EQ(divided.z, -1.0f);
    EXPECT_TRUE(MathExtensions::Divide(Vector2(3, 8), 3, 2) == Vector2(1, 4));
    EXPECT_TRUE(MathExtensions::Flat(Vector3(1, 2, 3)) == Vector3(1, 0, 3));
}

// Type 0 rounds down (-2.5 to -3), type 1 rounds up (-2.9 to -2) and type 2 rounds to nearest with
// ties going to the even number (2.5 to 2, 3.5 to 4). The values 7 and -1 name no mode and must
// take the same path as type 2.
TEST(MathExtensionsIntegers, ToIntRoundsHalfToEvenAndTreatsUnknownTypesAsRounded)
{
    struct Row
    {
        float value;
        // Kept as a plain int so that the table can hold numbers outside the enumeration; the loop
        // casts them.
        int type;
        int expected;
    } rows[] = {
        {2.5f, 2, 2}, {3.5f, 2, 4},   {-2.5f, 2, -2}, {2.5f, 7, 2},   {3.5f, 7, 4}, {-1.5f, -1, -2},
        {2.5f, 0, 2}, {-2.5f, 0, -3}, {2.1f, 1, 3},   {-2.9f, 1, -2}, {2.0f, 1, 2},
    };
    for (const Row& r : rows)
    {
        const ToIntType type = static_cast<ToIntType>(r.type);
        // Only x is compared here. The negated y is filler, since its expected result would differ
        // for rounding down and up.
        EXPECT_EQ(MathExtensions::ToInt(Vector2(r.value, -r.value), type).x, r.expected)
            << r.value << " " << r.type;
        EXPECT_EQ(MathExtensions::ToInt(Vector3(0.0f, r.value, 0.0f), type).y, r.expected)
            << r.value << " " << r.type;
    }
}

TEST(MathExtensionsIntegers, ToRectIntConvertsPositionAndSizeSeparately)
{
    struct Row
    {
        Rect rect;
        ToIntType posType;
        ToIntType sizeType;
        RectInt expected;
    } rows[] = {
        {{0.5f, 0.5f, 2.5f, 2.5f}, ToIntType::Floored, ToIntType::Ceiled, {0, 0, 3, 3}},
        {{0.5f, 0.5f, 2.5f, 2.5f}, ToIntType::Rounded, ToIntType::Rounded, {0, 0, 2, 2}},
        // The corners would give max 2.6 -> 3; size alone rounds 1.2 -> 1.
        {{1.4f, 0.0f, 1.2f, 1.0f}, ToIntType::Rounded, ToIntType::Rounded, {1, 0, 1, 1}},
    };
    for (const Row& r : rows)
    {
        const RectInt actual = MathExtensions::ToRectInt(r.rect, r.posType, r.sizeType);
        EXPECT_TRUE(actual == r.expected) << Show(r.rect) << " -> " << Show(actual);
    }
    // Without explicit modes both parts round to nearest even: 0.5 and 1.5 become 0 and 2, 2.5 and
    // 3.5 become 2 and 4.
    EXPECT_TRUE(MathExtensions::ToRectInt(Rect(0.5f, 1.5f, 2.5f, 3.5f)) == RectInt(0, 2, 2, 4));
}

TEST(MathExtensionsMatrix, PositionAndScaleReadTheColumns)
{
    // The rotation about three axes fills the upper 3x3 part, so reading the diagonal would not
    // return the scale; the length of a column does, because rotation preserves length. Three
    // different scales also expose a mix-up of axes.
    const engine::Matrix4x4 trs =
        engine::Matrix4x4::TRS(Vector3(1, 2, 3), engine::Quaternion::Euler(30, 40, 50), Vector3(2, 3, 4));
    EXPECT_TRUE(MathExtensions::Position(trs) == Vector3(1, 2, 3)) << Show(MathExtensions::Position(trs));
    EXPECT_TRUE(MathExtensions::Scale(trs) == Vector3(2, 3, 4)) << Show(MathExtensions::Scale(trs));

    // The bottom row takes part in the column length.
    engine::Matrix4x4 m = engine::Matrix4x4::Identity();
    // Column 0 becomes (3, 0, 0, 4), whose length is sqrt(9 + 16) = 5. Measuring just the upper
    // three rows would give 3.
    m(0, 0) = 3.0f;
    m(3, 0) = 4.0f;
    EXPECT_FLOAT_EQ(MathExtensions::Scale(m).x, 5.0f);
}

// Min edges are inside and max edges are not. An inner rectangle from 2 to 10 fails because its
// max corner lies on the outer max, one from 2 to 9 passes, and one starting exactly at the outer
// min passes too. A consequence is that a rectangle does not contain itself.
TEST(MathExtensionsRect, ContainsNeedsBothCornersInsideTheHalfOpenRectangle)
{
    struct Row
    {
        Rect outer;
        Rect inner;
        bool expected;
    } rows[] = {
        {{0, 0, 10, 10}, {2, 2, 8, 8}, false},
        {{0, 0, 10, 10}, {2, 2, 7, 7}, true},
        {{0, 0, 10, 10}, {0, 0, 9.5f, 9.5f}, true},
        {{0, 0, 10, 10}, {-1, 2, 3, 3}, false},
        // Taken literally, x min <= x < x max holds nowhere when the width is negative.
        {{10, 0, -10, 10}, {2, 2, 1, 1}, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MathExtensions::Contains(r.outer, r.inner), r.expected)
            << Show(r.outer) << " " << Show(r.inner);
}

// Growing moves only the edges the point lies beyond. For (4, -2) the x range becomes 0..4 and the
// y range -2..1, so the height is 3; a point already inside changes nothing.
TEST(MathExtensionsRect, EncapsulateGrowsTheCallersRectangle)
{
    struct Row
    {
        Rect start;
        Vector2 point;
        Rect expected;
    } rows[] = {
        {{0, 0, 1, 1}, {-1, 3}, {-1, 0, 2, 3}},
        {{0, 0, 1, 1}, {0.5f, 0.5f}, {0, 0, 1, 1}},
        {{0, 0, 1, 1}, {4, -2}, {0, -2, 4, 3}},
    };
    for (const Row& r : rows)
    {
        // Encapsulate writes into its argument, so the row is copied first; the original start is
        // still needed for the failure message.
        Rect rect = r.start;
        MathExtensions::Encapsulate(rect, r.point);
        EXPECT_TRUE(rect == r.expected) << Show(r.start) << " + " << Show(r.point) << " -> " << Show(rect);
    }
}

// Fractions are limited to 0..1 before use: -1 acts as 0 and gives the min x of 1, and 2 acts as 1
// and gives the max y of 4.
TEST(MathExtensionsRect, InnerLerpClampsTheFractions)
{
    const Rect r(1, 2, 4, 2);
    struct Row
    {
        float x, y;
        Vector2 expected;
    } rows[] = {
        {0.0f, 0.0f, {1, 2}},
        {1.0f, 1.0f, {5, 4}},
        {0.5f, 0.25f, {3, 2.5f}},
        {-1.0f, 2.0f, {1, 4}},
    };
    for (const Row& row : rows)
    {
        EXPECT_TRUE(MathExtensions::InnerLerp(r, row.x, row.y) == row.expected) << row.x << ", " << row.y;
        EXPECT_TRUE(MathExtensions::InnerLerp(r, Vector2(row.x, row.y)) == row.expected);
    }
    // The four fractions are min x, min y, max x, max y. On x, 0.25 and 0.75 give 2 and 4; on y,
    // -1 is clamped to 0 and gives 2, and 0.5 gives 3, hence a size of 2 by 1.
    EXPECT_TRUE(MathExtensions::InnerLerp(r, 0.25f, -1.0f, 0.75f, 0.5f) == Rect(2, 2, 2, 1));
}

// Scale keeps the centre fixed: r has its centre at (2, 1), so halving the width to 2 moves x to
// 1, and doubling the height to 4 moves y to -1. Grown adds its amount on both sides, so growing
// by 1 adds 2 to the width. ToPositive covers the same area with the min corner moved: x 5 with
// width -2 becomes x 3 with width 2.
TEST(MathExtensionsRect, DerivedRectangles)
{
    const Rect r(0, 0, 4, 2);
    struct Row
    {
        const char* name;
        Rect actual;
        Rect expected;
    } rows[] = {
        {"FromCenter", MathExtensions::FromCenter(r, Vector2(5, 5), Vector2(2, 4)), {4, 3, 2, 4}},
        {"Union", MathExtensions::Union(r, Rect(3, -1, 4, 1)), {0, -1, 7, 3}},
        {"ToPositive width", MathExtensions::ToPositive(Rect(5, 0, -2, 1)), {3, 0, 2, 1}},
        {"ToPositive both", MathExtensions::ToPositive(Rect(5, 4, -2, -3)), {3, 1, 2, 3}},
        {"ToPositive already", MathExtensions::ToPositive(Rect(1, 1, 2, 2)), {1, 1, 2, 2}},
        {"Scale xy", MathExtensions::Scale(r, 0.5f, 2.0f), {1, -1, 2, 4}},
        {"Scale", MathExtensions::Scale(r, 2.0f), {-2, -1, 8, 4}},
        {"Normalized", MathExtensions::Normalized(Rect(2, 4, 6, 8), 2.0f, 4.0f), {1, 1, 3, 2}},
        {"Grown", MathExtensions::Grown(r, Vector2(1, 0.5f)), {-1, -0.5f, 6, 3}},
        {"Grown f", MathExtensions::Grown(r, 1.0f), {-1, -1, 6, 4}},
    };
    for (const Row& row : rows)
        EXPECT_TRUE(row.actual == row.expected) << row.name << ": " << Show(row.actual);

    EXPECT_TRUE(MathExtensions::Clamp(r, Vector2(-3, 1)) == Vector2(0, 1));
    // Clamping can return the max corner itself, a point that Contains treats as outside.
    EXPECT_TRUE(MathExtensions::Clamp(r, Vector2(9, 9)) == Vector2(4, 2));
}

TEST(MathExtensionsRect, CornersRunFromMinUpAndAround)
{
    const auto corners = MathExtensions::GetCorners(Rect(1, 2, 3, 4));
    const Vector2 expected[4] = {{1, 2}, {1, 6}, {4, 6}, {4, 2}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(corners[i] == expected[i]) << i << ": " << Show(corners[i]);
}

// Cells are numbered with the column running fastest, so index = row * columns + column: in a 2x2
// split, index 1 is the right cell of the first row and index 2 the left cell of the second.
// Counts below 1 act as 1, which is why (0, -3) returns the whole rectangle.
TEST(MathExtensionsRect, SplitLaysCellsOutRowByRow)
{
    const Rect r(0, 0, 4, 2);
    struct Row
    {
        int cols, rows;
        size_t count;
        size_t index;
        Rect cell;
    } rows[] = {
        {2, 0, 2, 0, {0, 0, 2, 2}}, {2, 0, 2, 1, {2, 0, 2, 2}},  {2, 2, 4, 2, {0, 1, 2, 1}},
        {2, 2, 4, 1, {2, 0, 2, 1}}, {0, -3, 1, 0, {0, 0, 4, 2}}, {4, 1, 4, 3, {3, 0, 1, 2}},
    };
    for (const Row& row : rows)
    {
        const std::vector<Rect> cells = MathExtensions::Split(r, row.cols, row.rows);
        // This has to stop the test on a mismatch, because the next check indexes the vector with
        // row.index.
        ASSERT_EQ(cells.size(), row.count) << row.cols << "x" << row.rows;
        EXPECT_TRUE(cells[row.index] == row.cell)
            << row.cols << "x" << row.rows << " [" << row.index << "] = " << Show(cells[row.index]);
    }
    EXPECT_EQ(MathExtensions::Split(r).size(), 1u);
}

// The first index is the column and the second the row, unlike the row-by-row order of the flat
// list from Split. A row count of -1 again acts as 1.
TEST(MathExtensionsRect, Split2DIndexesColumnThenRow)
{
    const Array2D<Rect> cells = MathExtensions::Split2D(Rect(0, 0, 4, 2), 2, 2);
    EXPECT_EQ(cells.GetLength(0), 2);
    EXPECT_EQ(cells.GetLength(1), 2);
    EXPECT_TRUE(cells(1, 0) == Rect(2, 0, 2, 1)) << Show(cells(1, 0));
    EXPECT_TRUE(cells(0, 1) == Rect(0, 1, 2, 1)) << Show(cells(0, 1));

    const Array2D<Rect> wide = MathExtensions::Split2D(Rect(0, 0, 3, 1), 3, -1);
    EXPECT_EQ(wide.GetLength(0), 3);
    EXPECT_EQ(wide.GetLength(1), 1);
    EXPECT_TRUE(wide(2, 0) == Rect(2, 0, 1, 1));
}

TEST(MathExtensionsRandom, RandomPositionsDrawXFirstFromTheSharedSource)
{
    engine::Random reference(1234);
    // Seeding both generators alike lets the reference replay what the shared source will hand
    // out. An extra draw from the shared source before the calls under test would shift the
    // sequence and break the comparison.
    engine::Random::Shared().InitState(1234);
    const Rect r(10, 20, 4, 2);
    // The draws are separate statements because C++ leaves the evaluation order of function
    // arguments unspecified; drawing inside the call could swap x and y.
    const float x = reference.Value();
    const float y = reference.Value();
    EXPECT_TRUE(MathExtensions::RandomPosition(r) == MathExtensions::InnerLerp(r, x, y));

    const Bounds b(Vector3(0, 0, 0), Vector3(2, 4, 6));
    // The reference simply continues, so this part also requires that the rectangle overload
    // consumed exactly two values.
    const float bx = reference.Value();
    const float by = reference.Value();
    const float bz = reference.Value();
    EXPECT_TRUE(MathExtensions::RandomPosition(b) == MathExtensions::InnerLerp(b, bx, by, bz));
}

TEST(MathExtensionsBox, RectViews)
{
    const Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_TRUE(MathExtensions::AsRect(b) == Rect(0, 0, 2, 4)) << Show(MathExtensions::AsRect(b));
    EXPECT_TRUE(MathExtensions::AsRectTopDown(b) == Rect(0, 0, 2, 6))
        << Show(MathExtensions::AsRectTopDown(b));
}

// The box runs from -1 to 1 on each axis. Clamped, the fractions -1 and 2 stop at the faces;
// unclamped, they give -1 - 2 = -3 and -1 + 4 = 3.
TEST(MathExtensionsBox, InnerLerpClampedAndUnclamped)
{
    const Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
    EXPECT_TRUE(MathExtensions::InnerLerp(b, 0.5f, -1.0f, 2.0f) == Vector3(0, -1, 1));
    EXPECT_TRUE(MathExtensions::InnerLerpUnclamped(b, 0.5f, -1.0f, 2.0f) == Vector3(0, -3, 3));
}

// The box has no extent on y, so the fraction there divides by zero. Unclamped, 1 / 0 gives
// infinity and 0 / 0 gives NaN. Clamped, the result is 0 even for a point above the box, whereas
// merely limiting infinity to 0..1 would give 1.
TEST(MathExtensionsBox, InnerInverseLerpOnAFlatAxis)
{
    Bounds flat;
    flat.SetMinMax(Vector3(0, 0, 0), Vector3(2, 0, 4));
    struct Row
    {
        float posY;
        bool clamped;
        float expectedY; // NaN means not-a-number
    } rows[] = {
        {0.0f, true, 0.0f}, {1.0f, true, 0.0f}, {1.0f, false, Inf}, {-1.0f, false, -Inf}, {0.0f, false, NaN},
    };
    for (const Row& r : rows)
    {
        const Vector3 f = MathExtensions::InnerInverseLerp(flat, Vector3(1, r.posY, 5), r.clamped);
        EXPECT_FLOAT_EQ(f.x, 0.5f);
        // The z range is 0..4, so 5 lies at 1.25 of it, cut to 1 when clamped.
        EXPECT_FLOAT_EQ(f.z, r.clamped ? 1.0f : 1.25f);
        // NaN never equals itself, so this row cannot go through EXPECT_EQ.
        if (std::isnan(r.expectedY))
        {
            EXPECT_TRUE(std::isnan(f.y)) << r.posY;
        }
        else
        {
            EXPECT_EQ(f.y, r.expectedY) << r.posY << " clamped " << r.clamped;
        }
    }
}

TEST(MathExtensionsBox, PlanesInOrderAndFlippedInside)
{
    const Bounds b(Vector3(0, 0, 0), Vector3(2, 4, 6));
    const Vector3 normals[6] = {Vector3::Left(),  Vector3::Back(),    Vector3::Down(),
                                Vector3::Right(), Vector3::Forward(), Vector3::Up()};
    // The first three planes pass through the min corner and the last three through the max
    // corner; a distance of 0 to that corner verifies each plane's offset, not just its normal.
    const Vector3 points[6] = {b.Min(), b.Min(), b.Min(), b.Max(), b.Max(), b.Max()};
    for (const bool inside : {false, true})
    {
        const auto planes = MathExtensions::GetPlanes(b, inside);
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_TRUE(planes[i].normal == normals[i] * (inside ? -1.0f : 1.0f)) << i << " " << inside;
            EXPECT_NEAR(planes[i].GetDistanceToPoint(points[i]), 0.0f, 1e-6f) << i;
            // The origin is the box centre, so it is on the positive side of a plane exactly when
            // the normals point inwards.
            EXPECT_EQ(planes[i].GetSide(Vector3::Zero()), inside) << i;
        }
    }
}

// The result tells whether the ray starts in the box, not whether a face was hit: a zero direction
// still returns true, with distance 0. The diagonal (1, 1, 0) leaves at the edge point (1, 1, 0),
// so the expected value is the real length sqrt(2), not a multiple of the direction passed in.
TEST(MathExtensionsBox, IntersectRayFromInsideGivesTheExitDistance)
{
    const Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
    struct Row
    {
        Vector3 origin;
        Vector3 direction;
        bool expected;
        float dist;
    } rows[] = {
        {{0, 0, 0}, {1, 0, 0}, true, 1.0f},
        {{5, 0, 0}, {1, 0, 0}, false, 0.0f},
        {{0.5f, 0, 0}, {-1, 0, 0}, true, 1.5f},
        {{0, 0, 0}, {0, 0, -1}, true, 1.0f},
        {{0, 0, 0}, {1, 1, 0}, true, std::sqrt(2.0f)},
        // A zero direction meets no plane.
        {{0, 0, 0}, {0, 0, 0}, true, 0.0f},
        // On the face, heading out: the face itself is at distance 0, which does not count as a hit.
        {{1, 0, 0}, {1, 0, 0}, true, 0.0f},
    };
    for (const Row& r : rows)
    {
        // A start value that no row expects shows that dist is written in every case, including
        // when the result is false.
        float dist = -99.0f;
        EXPECT_EQ(MathExtensions::IntersectRayFromInside(b, engine::Ray(r.origin, r.direction), dist),
                  r.expected)
            << Show(r.origin) << " " << Show(r.direction);
        EXPECT_NEAR(dist, r.dist, 1e-5f) << Show(r.origin) << " " << Show(r.direction);
    }
}

// Corners count up like a three-digit binary number with x as the highest digit and z as the
// lowest, so z alternates fastest.
TEST(MathExtensionsBox, CornersAndContainment)
{
    const Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
    const std::vector<Vector3> corners = MathExtensions::GetCorners(b);
    const Vector3 expected[8] = {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, 1},
                                 {1, -1, -1},  {1, -1, 1},  {1, 1, -1},  {1, 1, 1}};
    ASSERT_EQ(corners.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(corners[i] == expected[i]) << i << ": " << Show(corners[i]);

    // This box spans 0..1 on x and touches the outer face at 1. Box containment includes the max
    // faces, unlike the rectangle version, so a box also contains itself.
    EXPECT_TRUE(MathExtensions::Contains(b, Bounds(Vector3(0.5f, 0, 0), Vector3(1, 1, 1))));
    EXPECT_TRUE(MathExtensions::Contains(b, b));
    EXPECT_FALSE(MathExtensions::Contains(b, Bounds(Vector3(1, 0, 0), Vector3(1, 1, 1))));
}

TEST(MathExtensionsIntegerBox, EncapsulateAndExpandChangeTheBox)
{
    BoundsInt box(Vector3Int(0, 0, 0), Vector3Int(1, 1, 1));
    MathExtensions::Encapsulate(box, Vector3Int(5, -2, 0));
    EXPECT_TRUE(box.Min() == Vector3Int(0, -2, 0)) << Show(box.Min());
    // The point itself becomes the new max, giving 5 on x and not 6; no extra cell is added beyond
    // it.
    EXPECT_TRUE(box.Max() == Vector3Int(5, 1, 1)) << Show(box.Max());

    BoundsInt grown(Vector3Int(0, 0, 0), Vector3Int(2, 2, 2));
    // Expand moves both sides outwards, so position drops by the amount and size grows by twice
    // the amount: 2 + 2 * 1 = 4.
    MathExtensions::Expand(grown, 1);
    EXPECT_TRUE(grown.position == Vector3Int(-1, -1, -1)) << Show(grown.position);
    EXPECT_TRUE(grown.size == Vector3Int(4, 4, 4)) << Show(grown.size);

    BoundsInt perAxis(Vector3Int(0, 0, 0), Vector3Int(2, 2, 2));
    MathExtensions::Expand(perAxis, Vector3Int(1, 0, 2));
    EXPECT_TRUE(perAxis.position == Vector3Int(-1, 0, -2)) << Show(perAxis.position);
    EXPECT_TRUE(perAxis.size == Vector3Int(4, 2, 6)) << Show(perAxis.size);
}

TEST(MathExtensionsIntegerBox, CornersInFloatBoxOrder)
{
    const std::vector<Vector3Int> corners =
        MathExtensions::GetCorners(BoundsInt(Vector3Int(1, 2, 3), Vector3Int(1, 1, 1)));
    const Vector3Int expected[8] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 3}, {1, 3, 4},
                                    {2, 2, 3}, {2, 2, 4}, {2, 3, 3}, {2, 3, 4}};
    ASSERT_EQ(corners.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(corners[i] == expected[i]) << i << ": " << Show(corners[i]);
}

// The product is formed exactly and the fraction is then dropped towards zero: 7 * 0.5 = 3.5 gives
// 3, and -7 * 0.5 gives -3, where rounding down would give -4. The largest mantissa at scale 28 is
// about 7.92, so it yields 7.
TEST(MathExtensionsBigNumbers, MultiplyTruncatesTowardZero)
{
    struct Row
    {
        const char* val;
        // The arguments are the low, middle and high 32-bit words of the mantissa, the sign and
        // the number of decimal places, so (5, 0, 0, false, 1) is 0.5.
        Decimal d;
        const char* expected;
    } rows[] = {
        {"7", Decimal(5, 0, 0, false, 1), "3"},
        {"-7", Decimal(5, 0, 0, false, 1), "-3"},
        {"7", Decimal(5, 0, 0, true, 1), "-3"},
        {"-7", Decimal(5, 0, 0, true, 1), "3"},
        {"123456789012345678901234567890", Decimal(15, 0, 0, false, 1), "185185183518518518351851851835"},
        // Mantissa 2^64 + 2^32 + 1 from all three words.
        {"3", Decimal(1, 1, 1, false, 0), "55340232234013556739"},
        {"1", Decimal(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 28), "7"},
        {"0", Decimal(99, 0, 0, false, 2), "0"},
        {"100", Decimal(0LL), "0"},
    };
    for (const Row& r : rows)
    {
        BigInteger val;
        BigInteger expected;
        ASSERT_TRUE(BigInteger::TryParse(r.val, val));
        ASSERT_TRUE(BigInteger::TryParse(r.expected, expected));
        EXPECT_EQ(MathExtensions::Multiply(val, r.d).ToString(), expected.ToString()) << r.val;
    }
}

// The share of the difference is truncated before it is added, so the result stays on the starting
// side: from 10 to 20 a quarter is 2.5, giving 10 + 2 = 12, and from 20 to 10 it is -2.5, giving
// 20 - 2 = 18.
TEST(MathExtensionsBigNumbers, LerpToMovesByTheTruncatedShare)
{
    const Decimal quarter(25, 0, 0, false, 2);
    EXPECT_EQ(MathExtensions::LerpTo(BigInteger(10), BigInteger(20), quarter).ToString(), "12");
    EXPECT_EQ(MathExtensions::LerpTo(BigInteger(20), BigInteger(10), quarter).ToString(), "18");
    EXPECT_EQ(MathExtensions::LerpTo(BigInteger(0), BigInteger(-7), Decimal(5, 0, 0, false, 1)).ToString(),
              "-3");
}

TEST(MathExtensionsBigNumbers, DecimalBitsAndScaleLimit)
{
    const auto bits = Decimal(5, 6, 7, true, 28).GetBits();
    EXPECT_EQ(bits[0], 5);
    EXPECT_EQ(bits[1], 6);
    EXPECT_EQ(bits[2], 7);
    // The fourth word holds the scale from bit 16 up (28 is 0x1C) and the sign in bit 31. The cast
    // is needed for comparing with an unsigned constant, as the words are signed.
    EXPECT_EQ(static_cast<uint32_t>(bits[3]), 0x801C0000u);
    // 28 decimal places is the largest scale accepted; 29 is rejected by the constructor.
    EXPECT_THROW(Decimal(1, 0, 0, false, 29), std::out_of_range);

    // The magnitude of this value, 2^63, does not fit in a long long, so plain negation would
    // overflow. It must come out as a middle word of 0x80000000 with the sign bit set.
    const auto minimum = Decimal(std::numeric_limits<long long>::min()).GetBits();
    EXPECT_EQ(static_cast<uint32_t>(minimum[0]), 0u);
    EXPECT_EQ(static_cast<uint32_t>(minimum[1]), 0x80000000u);
    EXPECT_LT(minimum[3], 0);
}
