/*
 * Checks three sets of side helpers, for four sides, eight sides and the six faces of a cube,
 * which convert between a side and a direction and turn one side into another. Tables list inputs
 * with their expected results, including None and numbers outside the enum. The sets differ in how
 * they pick a side: SideUtils and Side3DUtils want one axis to be strictly the longest, while
 * Side8Utils takes the side at the smallest angle.
 */
#include "toolkit/geometry/Side3DUtils.h"
#include "toolkit/geometry/Side8Utils.h"
#include "toolkit/geometry/SideUtils.h"

#include <gtest/gtest.h>

using namespace TamselExtra;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;

TEST(SideUtils, DirectionsAndTurns)
{
    // Among the four real sides CW and CCW undo each other: whatever CW gives, CCW of it leads
    // back. None and the unknown value 9 have no direction and turn into None.
    struct Row
    {
        Side side;
        Vector2Int dir;
        Side cw, ccw;
    } rows[] = {
        {Side::Top, {0, 1}, Side::Left, Side::Right},
        {Side::Right, {1, 0}, Side::Top, Side::Bottom},
        {Side::Bottom, {0, -1}, Side::Right, Side::Left},
        {Side::Left, {-1, 0}, Side::Bottom, Side::Top},
        {Side::None, {0, 0}, Side::None, Side::None},
        {static_cast<Side>(9), {0, 0}, Side::None, Side::None},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(SideUtils::Dir(r.side), r.dir) << int(r.side);
        EXPECT_EQ(SideUtils::CW(r.side), r.cw) << int(r.side);
        EXPECT_EQ(SideUtils::CCW(r.side), r.ccw) << int(r.side);
    }
    // Dir gives whole numbers and FromDir takes floats, hence the cast.
    for (Side side : SideUtils::AllSides)
        EXPECT_EQ(SideUtils::FromDir(static_cast<Vector2>(SideUtils::Dir(side))), side);
}

TEST(SideUtils, FromDir)
{
    // The longer axis decides, and its sign picks the side: (5, -4.9) is Right because 5 > 4.9.
    // Equal lengths, as in (-2, 2), are a tie and give None, as does the zero vector.
    struct Row
    {
        Vector2 dir;
        Side expected;
    } rows[] = {
        {{1, 1}, Side::None},       {{0, 0}, Side::None},   {{-2, 2}, Side::None},
        {{0.2f, -3}, Side::Bottom}, {{0.2f, 3}, Side::Top}, {{5, -4.9f}, Side::Right},
        {{-5, 4.9f}, Side::Left},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SideUtils::FromDir(r.dir), r.expected) << r.dir.x << ", " << r.dir.y;
}

TEST(Side8Utils, DirectionsAndTurns)
{
    // Diagonal directions have 1 or -1 on both axes, so they are longer than 1. The rows run
    // clockwise, which makes each cw the side of the next row and each ccw that of the row before,
    // wrapping at TopLeft.
    struct Row
    {
        Side8 side;
        Vector2Int dir;
        Side8 cw, ccw;
    } rows[] = {
        {Side8::Top, {0, 1}, Side8::TopRight, Side8::TopLeft},
        {Side8::TopRight, {1, 1}, Side8::Right, Side8::Top},
        {Side8::Right, {1, 0}, Side8::BottomRight, Side8::TopRight},
        {Side8::BottomRight, {1, -1}, Side8::Bottom, Side8::Right},
        {Side8::Bottom, {0, -1}, Side8::BottomLeft, Side8::BottomRight},
        {Side8::BottomLeft, {-1, -1}, Side8::Left, Side8::Bottom},
        {Side8::Left, {-1, 0}, Side8::TopLeft, Side8::BottomLeft},
        {Side8::TopLeft, {-1, 1}, Side8::Top, Side8::Left},
        {Side8::None, {0, 0}, Side8::None, Side8::None},
        {static_cast<Side8>(42), {0, 0}, Side8::None, Side8::None},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(Side8Utils::Dir(r.side), r.dir) << int(r.side);
        EXPECT_EQ(Side8Utils::CW(r.side), r.cw) << int(r.side);
        EXPECT_EQ(Side8Utils::CCW(r.side), r.ccw) << int(r.side);
    }
}

TEST(Side8Utils, FromDir)
{
    // Length plays no part: (0, 5) is Top and (-7, -7) is BottomLeft. A zero vector has the same
    // angle to all eight sides and ends up as Top, not None as in the other helpers.
    struct Row
    {
        Vector2Int dir;
        Side8 expected;
    } rows[] = {
        {{2, 1}, Side8::TopRight}, // 18.4 degrees from (1, 1), 26.6 from (1, 0)
        {{3, 1}, Side8::Right},    // 18.4 from (1, 0)
        {{0, 0}, Side8::Top},      // the angle to a zero vector is 0
        {{0, 5}, Side8::Top},      {{-7, -7}, Side8::BottomLeft}, {{-1, 2}, Side8::TopLeft},
        {{1, -3}, Side8::Bottom},  {{-4, 0}, Side8::Left},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Side8Utils::FromDir(r.dir), r.expected) << r.dir.x << ", " << r.dir.y;
}

TEST(Side3DUtils, DirectionsFlipsAndQuarterTurns)
{
    // XZCW turns about the y axis, Front to Right to Back to Left and round again, so Top and
    // Bottom stay put. For the unknown value 11 the two differ: Flip gives None, while XZCW hands
    // the value back unchanged.
    struct Row
    {
        Side3D side;
        Vector3Int dir;
        Side3D flip, xzcw;
    } rows[] = {
        {Side3D::Top, {0, 1, 0}, Side3D::Bottom, Side3D::Top},
        {Side3D::Right, {1, 0, 0}, Side3D::Left, Side3D::Back},
        {Side3D::Front, {0, 0, 1}, Side3D::Back, Side3D::Right},
        {Side3D::Bottom, {0, -1, 0}, Side3D::Top, Side3D::Bottom},
        {Side3D::Left, {-1, 0, 0}, Side3D::Right, Side3D::Front},
        {Side3D::Back, {0, 0, -1}, Side3D::Front, Side3D::Left},
        {Side3D::None, {0, 0, 0}, Side3D::None, Side3D::None},
        {static_cast<Side3D>(11), {0, 0, 0}, Side3D::None, static_cast<Side3D>(11)},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(Side3DUtils::Dir(r.side), r.dir) << int(r.side);
        EXPECT_EQ(Side3DUtils::Flip(r.side), r.flip) << int(r.side);
        EXPECT_EQ(Side3DUtils::XZCW(r.side), r.xzcw) << int(r.side);
        const Side3D exact = Side3DUtils::FromDirExact(r.dir);
        // The row with value 11 has a zero direction, from which the side can't be recovered, so
        // None is expected there.
        EXPECT_EQ(exact, r.dir == Vector3Int(0, 0, 0) ? Side3D::None : r.side) << int(r.side);
    }
}

TEST(Side3DUtils, FromDirAndFromDirExact)
{
    // The longest axis must beat both others: (3, -1, 2) is Right, but (1, 2, 2) ties on y and z
    // and gives None. A NaN component wins no comparison and gives None too.
    struct Row
    {
        Vector3 dir;
        Side3D expected;
    } rows[] = {
        {{1, 1, 0}, Side3D::None},   {{0, -2, 1}, Side3D::Bottom}, {{0, 0, 0}, Side3D::None},
        {{3, -1, 2}, Side3D::Right}, {{-3, 1, 2}, Side3D::Left},   {{0.1f, 0, -0.2f}, Side3D::Back},
        {{0, 0, 5}, Side3D::Front},  {{1, 2, 2}, Side3D::None},    {{NAN, 1, 0}, Side3D::None},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Side3DUtils::FromDir(r.dir), r.expected) << r.dir.x << ", " << r.dir.y << ", " << r.dir.z;

    // The exact form takes only directions of length 1 along an axis, so (0, 2, 0) fails although
    // y is its only axis.
    EXPECT_EQ(Side3DUtils::FromDirExact({0, 2, 0}), Side3D::None);
    EXPECT_EQ(Side3DUtils::FromDirExact({1, 1, 0}), Side3D::None);
}

TEST(Side3DUtils, IsDir)
{
    // True when the angle between the side's direction and dir is at most the limit, the limit
    // included, as the 180 row shows. (1, 1.01, 0) is 44.7 degrees from Top and passes at 45; (1,
    // 0.99, 0) is 45.3 and fails. None has a zero direction, so its angle is 0 as well.
    struct Row
    {
        Side3D side;
        Vector3 dir;
        float angle;
        bool expected;
    } rows[] = {
        {Side3D::Top, {0, 5, 0}, 45, true},      {Side3D::Top, {1, 1.01f, 0}, 45, true},
        {Side3D::Top, {1, 0.99f, 0}, 45, false}, {Side3D::Front, {0, 0, -1}, 179, false},
        {Side3D::Front, {0, 0, -1}, 180, true},  {Side3D::Right, {0, 0, 0}, 0, true}, // zero vector: angle 0
        {Side3D::None, {1, 0, 0}, 0, true},      {Side3D::Left, {-1, 0.5f, 0}, 20, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Side3DUtils::IsDir(r.side, r.dir, r.angle), r.expected) << int(r.side) << " " << r.angle;
    // This direction is 26.6 degrees off Back, so the default limit must be at least that.
    EXPECT_TRUE(Side3DUtils::IsDir(Side3D::Back, {0.5f, 0, -1}));
}
