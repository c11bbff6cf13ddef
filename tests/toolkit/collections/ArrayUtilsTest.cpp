/*
 * Checks conversions between flat lists and two-dimensional grids, scaling of a grid's content,
 * and small adapters that turn sequences into lists. Grids are addressed as (x, y) and flattened
 * row by row, x running fastest, so the item at index i lands in cell (i % width, i / width). The
 * overloads that take a buffer write into it in place when its size fits and otherwise give it the
 * right size.
 */
#include "toolkit/collections/ArrayUtils.h"

#include "toolkit/collections/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TamselExtra::Array2D;
using TamselExtra::ArrayUtils;

namespace
{

// A source whose cells say where they came from: value x + 10 y.
Array2D<int> Numbered(int w, int h)
{
    // The value names its cell as long as the width is at most 10: 12 can only be x = 2, y = 1.
    Array2D<int> a(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            a(x, y) = x + 10 * y;
    return a;
}

} // namespace

TEST(ArrayUtils, To2DFillsRowByRow)
{
    const std::vector<int> five = {1, 2, 3, 4, 5};
    // Five items at width 2 need three rows, the count being rounded up. The sixth cell, (1, 2),
    // has no source item and holds 0.
    const Array2D<int> grid = ArrayUtils::To2D(five, 2);
    ASSERT_EQ(grid.GetLength(0), 2);
    ASSERT_EQ(grid.GetLength(1), 3);
    struct Row
    {
        int x, y, value;
    } cells[] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}, {0, 2, 5}, {1, 2, 0}};
    for (const Row& c : cells)
        EXPECT_EQ(grid(c.x, c.y), c.value) << c.x << "," << c.y;

    const auto doubled = ArrayUtils::To2D(five, 3, [](const int& v) { return v * 2.5f; });
    EXPECT_EQ(doubled.Width(), 3);
    EXPECT_EQ(doubled.Height(), 2);
    // Cell (1, 1) at width 3 is index 1 + 1 * 3 = 4, the item 5, and 5 * 2.5 = 12.5. Index 5 is
    // past the source, so the converter's result type supplies the 0.
    EXPECT_FLOAT_EQ(doubled(1, 1), 12.5f);
    EXPECT_FLOAT_EQ(doubled(2, 1), 0.0f);
}

TEST(ArrayUtils, To1DAfterTo2DGivesThePaddedSource)
{
    // Padding fills the last row only: width 7 turns five items into seven. A width of 0 or less
    // gives an empty grid, and the source items are dropped.
    struct Row
    {
        std::vector<int> source;
        int width;
        std::vector<int> flat;
    } rows[] = {
        {{1, 2, 3, 4, 5}, 2, {1, 2, 3, 4, 5, 0}},
        {{1, 2, 3, 4, 5}, 5, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5}, 7, {1, 2, 3, 4, 5, 0, 0}},
        {{}, 3, {}},
        {{1, 2}, 0, {}},
        {{1, 2}, -4, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ArrayUtils::To1D(ArrayUtils::To2D(r.source, r.width)), r.flat) << r.width;
    EXPECT_EQ(ArrayUtils::To1D(Numbered(2, 2), [](const int& v) { return std::to_string(v); }),
              (std::vector<std::string>{"0", "1", "10", "11"}));
}

TEST(ArrayUtils, BuffersAreReusedOnlyWhenTheirSizeFits)
{
    const std::vector<int> five = {1, 2, 3, 4, 5};
    Array2D<int> buffer(2, 3);
    buffer(1, 2) = 77;
    Array2D<int>& same = ArrayUtils::To2D(five, 2, buffer);
    EXPECT_EQ(&same, &buffer);
    EXPECT_EQ(buffer(1, 2), 77); // not written: past the end of the source
    EXPECT_EQ(buffer(0, 2), 5);

    // Three columns do not fit a width of 2, so the old content goes, the marker 77 with it, and
    // the padding cell reads 0.
    Array2D<int> wrong(3, 3);
    wrong(1, 2) = 77;
    ArrayUtils::To2D(five, 2, wrong);
    EXPECT_EQ(wrong.Width(), 2);
    EXPECT_EQ(wrong.Height(), 3);
    EXPECT_EQ(wrong(1, 2), 0);

    std::vector<int> flat(6, -1);
    ArrayUtils::To1D(Numbered(2, 3), flat);
    EXPECT_EQ(flat, (std::vector<int>{0, 1, 10, 11, 20, 21}));
    // A list of the wrong length is resized to width * height, 2 * 3 = 6.
    std::vector<int> small(2, -1);
    ArrayUtils::To1D(Numbered(2, 3), small);
    EXPECT_EQ(small.size(), 6u);
}

TEST(ArrayUtils, ConvertKeepsTheShape)
{
    const Array2D<int> source = Numbered(2, 3);
    const Array2D<std::string> texts =
        ArrayUtils::Convert<std::string>(source, [](const int& v) { return "#" + std::to_string(v); });
    ASSERT_EQ(texts.Width(), 2);
    ASSERT_EQ(texts.Height(), 3);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(texts(x, y), "#" + std::to_string(source(x, y)));

    // Without a converter the shape is kept and the cells hold the default value.
    const Array2D<float> none = ArrayUtils::Convert<float>(source, {});
    EXPECT_EQ(none, Array2D<float>(2, 3));
}

TEST(ArrayUtils, Scale2DContentAboutThePivot)
{
    const Array2D<int> source = Numbered(4, 4);
    EXPECT_EQ(ArrayUtils::Scale2DContent(source, 1.0f, std::nullopt, -1), source);

    // The expected values follow source = p + (cell - p) / scale, rounded down on each axis, where
    // p is the pivot times the size, 0.5 * 4 = 2 by default. At scale 2, cell 3 reads 2 + 1 / 2 =
    // 2.5, so 2; at scale 0.5, cell 3 reads 2 + 1 / 0.5 = 4, outside the grid, so the fill. The
    // fill is -1 because 0 is a real value of cell (0, 0).
    struct Row
    {
        float scale;
        std::optional<engine::Vector2> pivot;
        int i, j;
        int expected; // source value x + 10 y, or -1 for the fill
    } rows[] = {
        {2.0f, std::nullopt, 0, 0, 11},
        {2.0f, std::nullopt, 3, 3, 22},
        {2.0f, std::nullopt, 2, 1, 12},
        {0.5f, std::nullopt, 0, 0, -1},
        {0.5f, std::nullopt, 1, 1, 0},
        {0.5f, std::nullopt, 2, 2, 22},
        {0.5f, std::nullopt, 3, 3, -1},
        {2.0f, engine::Vector2(0, 0), 3, 3, 11},
        {2.0f, engine::Vector2(1, 1), 0, 0, 22},
        // A scale of 0 leaves nothing to sample: every coordinate is infinite or not a number.
        {0.0f, std::nullopt, 0, 0, -1},
        {0.0f, std::nullopt, 2, 2, -1},
        {-1.0f, std::nullopt, 1, 1, 33},
        {-1.0f, std::nullopt, 0, 0, -1},
    };
    for (const Row& r : rows)
    {
        const Array2D<int> scaled = ArrayUtils::Scale2DContent(source, r.scale, r.pivot, -1);
        EXPECT_EQ(scaled(r.i, r.j), r.expected) << "scale " << r.scale << " cell " << r.i << "," << r.j;
    }

    Array2D<int> wrongSize(1, 1);
    ArrayUtils::Scale2DContent(source, 1.0f, std::nullopt, -1, wrongSize);
    EXPECT_EQ(wrongSize, source);
}

TEST(ArrayUtils, SequenceAdapters)
{
    const std::vector<int> v = {4, 5, 6};
    EXPECT_EQ(ArrayUtils::ToList(v.begin() + 1, v.end()), (std::vector<int>{5, 6}));

    TamselExtra::SerializableDictionary<std::string, int> d;
    d.Add("a", 1);
    d.Add("b", 2);
    auto e = d.GetEnumerator();
    // The enumerator is now on "a". ToList moves on before it reads, so only the items after the
    // current one are collected.
    e.MoveNext();
    EXPECT_EQ(ArrayUtils::ToList(e), (std::vector<std::pair<std::string, int>>{{"b", 2}}));

    // A null item still makes a sequence of one, not an empty one.
    const auto one = ArrayUtils::FromItemToIEnumerable<const char*>(nullptr);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], nullptr);
    int seen = 0;
    // Two passes show that the sequence can be walked again from the start.
    for (int pass = 0; pass < 2; ++pass)
        for (const char* item : one)
            seen += item == nullptr;
    EXPECT_EQ(seen, 2);
}
