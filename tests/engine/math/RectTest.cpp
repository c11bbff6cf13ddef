/*
 * Checks float and integer rectangles, each stored as a position and a size that may be negative.
 * Minimum edges belong to a rectangle and maximum edges do not, so neighbours that touch share no
 * point and do not overlap. The two types differ on negative sizes: Rect then contains nothing,
 * while RectInt sorts its edges first. The setter tests apply a chain of edits to one rectangle,
 * so each expectation depends on the steps before it.
 */
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Rect, ContainsIsHalfOpenAndNegativeSizesHoldNothing)
{
    struct Row
    {
        Rect rect;
        Vector2 point;
        bool inside;
    } rows[] = {
        {{0, 0, 10, 5}, {0, 0}, true},
        {{0, 0, 10, 5}, {9.999f, 4.999f}, true},
        {{0, 0, 10, 5}, {10, 0}, false},
        {{0, 0, 10, 5}, {0, 5}, false},
        {{0, 0, 10, 5}, {-0.001f, 1}, false},
        {{0, 0, 10, 5}, {5, -0.001f}, false},
        // max = min + size, so a negative size leaves no x with min <= x < max.
        {{10, 5, -10, -5}, {0, 0}, false},
        {{10, 5, -10, -5}, {5, 2}, false},
        {{10, 5, -10, -5}, {10, 5}, false},
        {{10, 0, -10, 5}, {0, 4.9f}, false},
        {{0, 0, 0, 0}, {0, 0}, false},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.rect.Contains(r.point), r.inside)
            << "(" << r.rect.x << "," << r.rect.y << "," << r.rect.width << "," << r.rect.height << ") ("
            << r.point.x << "," << r.point.y << ")";
        // The Vector3 version ignores z; 99 would show if it took part.
        EXPECT_EQ(r.rect.Contains(Vector3(r.point.x, r.point.y, 99.0f)), r.inside);
    }
}

TEST(Rect, EdgeSettersKeepTheOppositeEdge)
{
    Rect r{1, 2, 3, 4};
    r.SetXMin(0);
    // The right edge stays at 1 + 3 = 4, so moving the left edge to 0 widens the rectangle to 4.
    EXPECT_EQ(r, Rect(0, 2, 4, 4));
    r.SetXMax(10);
    EXPECT_EQ(r, Rect(0, 2, 10, 4));
    r.SetYMin(5);
    EXPECT_EQ(r, Rect(0, 5, 10, 1));
    r.SetYMax(3);
    // The top edge now lies below the bottom one. The height becomes 3 - 5 = -2 and the edges are
    // not swapped.
    EXPECT_EQ(r, Rect(0, 5, 10, -2));
    r.SetMin({-1, -1});
    EXPECT_EQ(r.Max(), Vector2(10, 3));
    EXPECT_EQ(r.Min(), Vector2(-1, -1));
    r.SetMax({1, 1});
    EXPECT_EQ(r, Rect(-1, -1, 2, 2));
    r.SetCenter({5, 5});
    EXPECT_EQ(r, Rect(4, 4, 2, 2));
    EXPECT_EQ(r.Center(), Vector2(5, 5));
    r.SetSize({6, 8});
    // Resizing keeps the minimum corner and not the centre.
    EXPECT_EQ(r, Rect(4, 4, 6, 8));
    r.SetPosition({0, 0});
    EXPECT_EQ(r, Rect(0, 0, 6, 8));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
}

TEST(Rect, OverlapsNeedsSharedInterior)
{
    const Rect a{0, 0, 10, 10};
    EXPECT_TRUE(a.Overlaps({5, 5, 10, 10}));
    EXPECT_FALSE(a.Overlaps({10, 0, 5, 5}));
    EXPECT_FALSE(a.Overlaps({0, -5, 5, 5}));
    EXPECT_TRUE(a.Overlaps({2, 2, 1, 1}));
    const Rect inverted{15, 15, -10, -10};
    EXPECT_FALSE(a.Overlaps(inverted));
    // The inverted rectangle covers 5 to 15 on both axes; the flag makes Overlaps sort the edges
    // before comparing.
    EXPECT_TRUE(a.Overlaps(inverted, true));
}

TEST(Rect, NormalizedCoordinates)
{
    const Rect r{10, 20, 100, 50};
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 0.2f}), Vector2(60, 30));
    // Inputs outside 0 to 1 are clamped, so the point stays on the rectangle: x = 10 + 100 and y =
    // 20.
    EXPECT_EQ(Rect::NormalizedToPoint(r, {2.0f, -1.0f}), Vector2(110, 20));
    EXPECT_EQ(Rect::PointToNormalized(r, {35, 45}), Vector2(0.25f, 0.5f));
    EXPECT_EQ(Rect::PointToNormalized(r, {0, 1000}), Vector2(0, 1));
}

TEST(RectInt, ContainsOverlapsAndClamp)
{
    // A size of (-3, -2) at (3, 2) covers 0 to 3 by 0 to 2, so (0, 0) is inside and the corner (3,
    // 2) is not.
    struct Row
    {
        RectInt rect;
        Vector2Int point;
        bool inside;
    } rows[] = {
        {{0, 0, 3, 2}, {0, 0}, true},  {{0, 0, 3, 2}, {2, 1}, true},   {{0, 0, 3, 2}, {3, 1}, false},
        {{0, 0, 3, 2}, {2, 2}, false}, {{3, 2, -3, -2}, {0, 0}, true}, {{3, 2, -3, -2}, {3, 2}, false},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.rect.Contains(r.point), r.inside) << r.point.x << "," << r.point.y;
    }

    EXPECT_TRUE(RectInt(0, 0, 3, 3).Overlaps({2, 2, 3, 3}));
    EXPECT_FALSE(RectInt(0, 0, 3, 3).Overlaps({3, 0, 3, 3}));

    // Both corners are clamped. (2, -1, 5, 2) spans x 2 to 7 and y -1 to 1, which is cut to 2 to 3
    // and 0 to 1. A rectangle wholly outside collapses to size 0 on the nearest corner.
    struct ClampRow
    {
        RectInt rect, bounds, expected;
    } clamps[] = {
        {{-5, -5, 10, 10}, {0, 0, 3, 3}, {0, 0, 3, 3}},
        {{1, 1, 1, 1}, {0, 0, 3, 3}, {1, 1, 1, 1}},
        {{2, -1, 5, 2}, {0, 0, 3, 3}, {2, 0, 1, 1}},
        {{5, 5, 2, 2}, {0, 0, 3, 3}, {3, 3, 0, 0}},
    };
    for (const ClampRow& c : clamps)
    {
        RectInt r = c.rect;
        r.ClampToBounds(c.bounds);
        EXPECT_EQ(r, c.expected) << r.x << "," << r.y << "," << r.width << "," << r.height;
    }

    RectInt r{1, 2, 3, 4};
    r.SetXMin(0);
    EXPECT_EQ(r, RectInt(0, 2, 4, 4));
    r.SetYMax(10);
    EXPECT_EQ(r, RectInt(0, 2, 4, 8));
    // The centre is a float vector, so odd sizes keep their half.
    EXPECT_EQ(r.Center(), Vector2(2.0f, 6.0f));
    EXPECT_EQ(r.Max(), Vector2Int(4, 10));
}
