/*
 * Checks how a rectangle is cut into cells whose sizes follow weights, with weighted spaces
 * between them. Cell and space weights are turned into final lists when first needed, and Split
 * shares out the width or height in proportion to the total of both. The lists are cached, so the
 * tests also cover when a change of settings takes effect and when bad settings are reported.
 */
#include "toolkit/geometry/RectSplitter.h"

#include "GeometryTestText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace TamselExtra;
using engine::Rect;
using geometry_test::Show;

namespace
{

void ExpectCells(const std::vector<Rect>& actual, const std::vector<Rect>& expected)
{
    // A size mismatch leaves this helper at once, before the loop could index past the shorter
    // list; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << i << ": " << Show(actual[i]);
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << i << ": " << Show(actual[i]);
        EXPECT_FLOAT_EQ(actual[i].width, expected[i].width) << i << ": " << Show(actual[i]);
        EXPECT_FLOAT_EQ(actual[i].height, expected[i].height) << i << ": " << Show(actual[i]);
    }
}

} // namespace

TEST(RectSplitter, Layouts)
{
    struct Row
    {
        const char* name;
        RectSplitter splitter;
        Rect rect;
        // For three cells of weight 1 and two spaces of 0.5 the total is 4, so a width of 8 gives
        // 2 per unit: cells 2 wide, gaps 1 wide, starts at 0, 3 and 6. Cells {2, -1} total 1, so
        // the first would end at fraction 2 and is cut back to 1, and the second has no width
        // left.
        std::vector<Rect> expected;
    } rows[] = {
        {"new", RectSplitter(), {1, 2, 3, 4}, {{1, 2, 3, 4}}},
        {"even with spaces",
         RectSplitter(3, 1.0f, 0.5f),
         {0, 0, 8, 1},
         {{0, 0, 2, 1}, {3, 0, 2, 1}, {6, 0, 2, 1}}},
        {"alternating, vertical",
         RectSplitter(true, {1, 1, 2}).SetDirection(RectSplitter::Direction::Vertical),
         {0, 0, 4, 2},
         {{0, 0, 4, 0.5f}, {0, 1, 4, 1}}},
        {"cells only", RectSplitter(false, {1, 3}), {0, 0, 8, 2}, {{0, 0, 2, 2}, {2, 0, 6, 2}}},
        {"spaces beyond the cells count in the total",
         RectSplitter().SetCells({1, 1}).SetSpaces({1, 1, 1}),
         {0, 0, 10, 1},
         {{0, 0, 2, 1}, {4, 0, 2, 1}}},
        {"unknown direction gives the whole rectangle",
         RectSplitter(2, 1.0f, 0.0f).SetDirection(static_cast<RectSplitter::Direction>(5)),
         {0, 0, 4, 2},
         {{0, 0, 4, 2}, {0, 0, 4, 2}}},
        {"fractions past the end are clamped",
         RectSplitter().SetCells({2, -1}).SetSpaces(0, 0),
         {0, 0, 4, 2},
         {{0, 0, 4, 2}, {4, 0, 0, 2}}},
    };
    for (Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        ExpectCells(r.splitter.Split(r.rect), r.expected);
    }
}

TEST(RectSplitter, ZeroTotalWeightFailsWithItsMessage)
{
    RectSplitter splitter;
    splitter.SetCells(std::vector<float>{}).SetSpaces(0.0f, 0);
    // Caught by hand, not with EXPECT_THROW, so that the message can be compared too.
    try
    {
        splitter.Split({0, 0, 1, 1});
        FAIL() << "expected a divide-by-zero error";
    }
    catch (const std::domain_error& error)
    {
        EXPECT_EQ(std::string(error.what()), "RectSplitter total weight equal zero! BAD!");
    }
}

TEST(RectSplitter, NegativeEvenCountFailsWhenTheListIsBuilt)
{
    // Three cells have two spaces between them, so zero cells ask for -1. The constructor accepts
    // this; the error comes when the space list is built, and comes again on the next call.
    RectSplitter splitter(0, 1.0f, 1.0f);
    EXPECT_THROW(splitter.FinalSpaceWeights(), std::invalid_argument);
    EXPECT_THROW(splitter.Split({0, 0, 1, 1}), std::invalid_argument);
}

TEST(RectSplitter, FinalListsAreCachedUntilTheirWeightIsSet)
{
    RectSplitter splitter;
    ExpectCells(splitter.Split({0, 0, 4, 1}), {{0, 0, 4, 1}});
    // The setter drops the list cached by the Split above, so two cells share the width of 4.
    splitter.SetCells(2.0f, 2);
    ExpectCells(splitter.Split({0, 0, 4, 1}), {{0, 0, 2, 1}, {2, 0, 2, 1}});

    // A field changed behind the splitter's back is not seen until the weight is marked as set.
    splitter.cells.evenCount = 4;
    EXPECT_EQ(splitter.FinalCellWeights().size(), 2u);
    splitter.OnSet(splitter.cells);
    EXPECT_EQ(splitter.FinalCellWeights().size(), 4u);

    // Marking the spaces leaves the cached cells alone.
    splitter.cells.evenCount = 1;
    splitter.OnSet(splitter.spaces);
    EXPECT_EQ(splitter.FinalCellWeights().size(), 4u);
}

TEST(RectSplitter, SetAllSplitsAlternatingValues)
{
    RectSplitter splitter;
    // Values at even positions become cells and those at odd positions spaces.
    splitter.SetAll({1, 2, 3, 4, 5});
    EXPECT_EQ(splitter.cells.type, RectSplitter::WeightType::Unique);
    EXPECT_EQ(splitter.FinalCellWeights(), (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(splitter.FinalSpaceWeights(), (std::vector<float>{2, 4}));

    // Here the cell weight comes before the count, while the constructor takes the count first.
    splitter.SetAll(2.0f, 3, 0.5f);
    EXPECT_EQ(splitter.cells.type, RectSplitter::WeightType::Even);
    EXPECT_EQ(splitter.FinalCellWeights(), (std::vector<float>{2, 2, 2}));
    EXPECT_EQ(splitter.FinalSpaceWeights(), (std::vector<float>{0.5f, 0.5f}));
}
