/*
 * Checks random placement with a minimum spacing and a weighted random pick. Most placement tests
 * feed fixed draws and count them, which shows when the search stops and what it keeps if no draw
 * is far enough.
 */
#include "toolkit/helpers/BasicGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using engine::Vector3;
using TamselExtra::BasicGenerator;

TEST(HelpersBasicGenerator, SamePointEveryTimeIsKeptAfterAllTries)
{
    int calls = 0;
    const auto positions = BasicGenerator::GenerateSeparatedPositions(
        [&]
        {
            ++calls;
            return Vector3(1, 2, 3);
        },
        4, 2.0f, 5);
    ASSERT_EQ(positions.size(), 4u);
    for (const Vector3& p : positions)
        EXPECT_EQ(p, Vector3(1, 2, 3));
    // The first has nothing to avoid and takes one draw; the other three use all five.
    EXPECT_EQ(calls, 1 + 3 * 5);
}

TEST(HelpersBasicGenerator, PicksTheFarthestCandidate)
{
    // The first draw is taken as it is. For the second position (1, 0, 0) is nearer than 5 and is
    // passed over, then (10, 0, 0) is far enough and ends the search, so the last draw is never
    // used.
    const Vector3 draws[] = {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {3, 0, 0}};
    int next = 0;
    const auto positions =
        BasicGenerator::GenerateSeparatedPositions([&] { return draws[next++ % 4]; }, 2, 5.0f, 3);
    EXPECT_EQ(positions, (std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}}));
    EXPECT_EQ(next, 3);
}

TEST(HelpersBasicGenerator, AvoidsExtraPositionsAndHandlesMissingInput)
{
    const Vector3 avoid[] = {{0, 0, 0}};
    // (1, 0, 0) is only 1 away from the point to avoid, less than the 2 asked for, but it is kept
    // because no second draw is allowed.
    const Vector3 draws[] = {{1, 0, 0}, {9, 0, 0}};
    int next = 0;
    const auto positions =
        BasicGenerator::GenerateSeparatedPositions([&] { return draws[next++ % 2]; }, 1, 2.0f, 0, avoid);
    // maxTries below 1 still draws once.
    EXPECT_EQ(positions, (std::vector<Vector3>{{1, 0, 0}}));
    EXPECT_TRUE(BasicGenerator::GenerateSeparatedPositions(nullptr, 3).empty());
    EXPECT_TRUE(BasicGenerator::GenerateSeparatedPositions([] { return Vector3(); }, 0).empty());
}

TEST(HelpersBasicGenerator, WeightedRandom)
{
    EXPECT_EQ(BasicGenerator::GetWeightedRandom<std::string>({}), "");
    // With no weight to share out, the first item is returned.
    EXPECT_EQ(BasicGenerator::GetWeightedRandom<int>({{7, 0.0f}, {8, 0.0f}}), 7);
    // A fixed seed makes the counts repeatable.
    engine::Random::Shared().InitState(5);
    std::map<int, int> counts;
    const std::vector<std::pair<int, float>> items = {{1, 1.0f}, {2, 0.0f}, {3, 3.0f}};
    for (int i = 0; i < 4000; ++i)
        ++counts[BasicGenerator::GetWeightedRandom(items)];
    EXPECT_EQ(counts[2], 0);
    // Weights 1 and 3 suggest about 1000 and 3000 of the 4000 draws, so a factor of 2 leaves room
    // for chance.
    EXPECT_GT(counts[3], 2 * counts[1]);
    EXPECT_GT(counts[1], 0);
}
