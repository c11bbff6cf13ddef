/*
 * Checks the grid cells visited between two points, both for the plain line and for the
 * anti-aliased one. Each call yields a lazy walk that produces cells one at a time and can be
 * consumed once, either with MoveNext and Current or with a range-for loop. The tables drain whole
 * walks into vectors, so the order of cells matters as much as the set.
 */
#include "toolkit/helpers/Bresenham.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vector2Int;
using TamselExtra::Bresenham;
using Cells = std::vector<Vector2Int>;

namespace
{
Cells Read(Bresenham::Walk walk)
{
    Cells out;
    for (const Vector2Int& cell : walk)
        out.push_back(cell);
    return out;
}
} // namespace

TEST(HelpersBresenham, SegmentCells)
{
    // The longer axis advances by one cell per step and the other is rounded. From (0,0) to (5,2)
    // y grows by 0.4 per step, so 0.4, 0.8, 1.2 and 1.6 become 0, 1, 1 and 2.
    const struct
    {
        Vector2Int from, to;
        Cells expected;
    } rows[] = {
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{3, 3}, {3, 3}, {{3, 3}}},
        {{5, 5}, {0, 0}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        {{0, 0}, {0, -3}, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
        {{0, 0}, {-2, 5}, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}, {-2, 4}, {-2, 5}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Read(Bresenham::SegmentCoordinates(row.from, row.to)), row.expected);
}

TEST(HelpersBresenham, AntiAliasedCells)
{
    // Where the line runs between two cells both are listed, the lower y first: at x = 1 the
    // height is 0.4, which gives (1,0) and (1,1). Endpoints and axis-aligned lines hit cells
    // exactly and yield one each.
    const struct
    {
        Vector2Int from, to;
        Cells expected;
    } rows[] = {
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 2}}},
        {{0, 0}, {0, 5}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}},
        {{2, 2}, {2, 2}, {{2, 2}}},
        {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Read(Bresenham::SegmentCoordinatesAA(row.from, row.to)), row.expected);
}

TEST(HelpersBresenham, WalkIsReadOnce)
{
    Bresenham::Walk walk = Bresenham::SegmentCoordinates({0, 0}, {2, 0});
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), Vector2Int(0, 0));
    Cells rest;
    // The loop picks up after the cell already taken by MoveNext, so (0,0) must not appear again.
    for (const Vector2Int& cell : walk)
        rest.push_back(cell);
    EXPECT_EQ(rest, (Cells{{1, 0}, {2, 0}}));
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_EQ(walk.begin(), walk.end());
}

TEST(HelpersBresenham, FarApartCellsDoNotOverflow)
{
    // The x distance is 4000000000, more than an int can hold. Only two steps are taken, because
    // draining the walk would visit billions of cells.
    const int big = 2000000000;
    Bresenham::Walk walk = Bresenham::SegmentCoordinates({-big, 0}, {big, 1});
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), Vector2Int(-big, 0));
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), Vector2Int(-big + 1, 0));
}
