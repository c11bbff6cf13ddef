/*
 * Tests of two weighted random pickers. Both have a deterministic Evaluate, which maps a number to
 * an entry by running sums, and a GetRandom that draws from the shared engine random source. The
 * tables pin the boundaries of Evaluate; the seeded tests then pin exact counts, so they depend on
 * how many random values a pick consumes and on the order of the entries.
 */
#include "toolkit/collections/EnumChanceDistribution.h"
#include "toolkit/collections/WeightedList.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using TamselExtra::EnumChanceDistribution;
using TamselExtra::WeightedList;

namespace
{

enum class Loot
{
    None,
    A,
    B,
    C
};

// An outcome that is not drawn has no entry at all, so comparing whole maps also shows that
// nothing else came up.
std::map<Loot, int> Tally(int draws, const std::function<Loot()>& draw)
{
    std::map<Loot, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[draw()];
    return counts;
}

} // namespace

TEST(WeightedList, PicksByRunningWeight)
{
    // The number is scaled by the weight sum, and the first key whose running sum reaches it is
    // taken. With x = 1 and y = 3 the sum is 4: 0.25 gives 1.0, still x, and 0.26 gives 1.04, so
    // y. At 0 even a zero-weight x is reached, while a sum of zero or below gives a default
    // string.
    struct Row
    {
        std::map<std::string, float> weights;
        float r;
        const char* expected;
    } rows[] = {
        {{{"x", 0.0f}, {"y", 0.0f}}, 0.0f, ""},   {{{"x", 0.0f}, {"y", 0.0f}}, 1.0f, ""},
        {{{"x", 1.0f}, {"y", 3.0f}}, 0.25f, "x"}, {{{"x", 1.0f}, {"y", 3.0f}}, 0.26f, "y"},
        {{{"x", 1.0f}, {"y", 3.0f}}, 1.0f, "y"},  {{{"x", 0.0f}, {"y", 3.0f}}, 0.0f, "x"},
        {{{"x", 1.0f}, {"y", -3.0f}}, 0.5f, ""},  {{}, 0.5f, ""},
    };
    for (const Row& r : rows)
    {
        const WeightedList<std::string> list(std::make_shared<std::map<std::string, float>>(r.weights));
        EXPECT_EQ(list.Evaluate(r.r), r.expected) << "r = " << r.r;
    }
    EXPECT_EQ(WeightedList<std::string>(nullptr).GetRandom(), "");
}

TEST(WeightedList, SeededDrawsGiveFixedCountsAndFollowTheSharedWeights)
{
    auto weights =
        std::make_shared<std::map<Loot, float>>(std::map<Loot, float>{{Loot::A, 1.0f}, {Loot::B, 3.0f}});
    const WeightedList<Loot> list(weights);
    EXPECT_EQ(list.SumWeight(), 4.0f);

    engine::Random::Shared().InitState(2024);
    const auto counts = Tally(4000, [&] { return list.GetRandom(); });
    // Restarting from the same seed has to repeat the same counts.
    engine::Random::Shared().InitState(2024);
    EXPECT_EQ(Tally(4000, [&] { return list.GetRandom(); }), counts);
    // About a quarter and three quarters; the exact counts are those of this seed.
    EXPECT_EQ(counts, (std::map<Loot, int>{{Loot::A, 984}, {Loot::B, 3016}}));

    // The list keeps the caller's weights, so a later change changes the picks.
    (*weights)[Loot::A] = 0.0f;
    const auto onlyB = Tally(500, [&] { return list.GetRandom(); });
    EXPECT_EQ(onlyB.at(Loot::B), 500);
}

TEST(EnumChanceDistribution, EvaluatesCumulativeChances)
{
    // Chances add up without scaling: A reaches to 0.2 and B to 0.5, both ends included. Beyond
    // that, 0.6 gives the fallback C, or the last key B when fulfill is set.
    struct Row
    {
        float t;
        bool fulfill;
        Loot expected;
    } rows[] = {
        {0.0f, false, Loot::A}, {0.2f, false, Loot::A}, {0.21f, false, Loot::B}, {0.5f, false, Loot::B},
        {0.6f, false, Loot::C}, {0.6f, true, Loot::B},  {1.0f, true, Loot::B},   {-1.0f, false, Loot::A},
    };
    EnumChanceDistribution<Loot> chances;
    chances.keys = {Loot::A, Loot::B};
    chances.values = {0.2f, 0.3f};
    for (const Row& r : rows)
    {
        chances.fulfill = r.fulfill;
        EXPECT_EQ(chances.Evaluate(r.t, Loot::C), r.expected) << "t = " << r.t << " fulfill " << r.fulfill;
    }

    // Lists of different lengths: only the common prefix counts; an empty list falls back.
    chances.keys = {Loot::A, Loot::B, Loot::C};
    chances.values = {0.5f};
    chances.fulfill = false;
    EXPECT_EQ(chances.Evaluate(0.7f, Loot::None), Loot::None);
    chances.fulfill = true;
    // fulfill takes the last of the keys, C, even though C has no chance of its own.
    EXPECT_EQ(chances.Evaluate(0.7f, Loot::None), Loot::C);
    EnumChanceDistribution<Loot> empty;
    empty.fulfill = true;
    EXPECT_EQ(empty.Evaluate(0.1f, Loot::None), Loot::None);
}

TEST(EnumChanceDistribution, SeededDrawsGiveFixedCounts)
{
    EnumChanceDistribution<Loot> chances;
    chances.keys = {Loot::A, Loot::B};
    chances.values = {0.2f, 0.3f};
    engine::Random::Shared().InitState(77);
    const auto counts = Tally(5000, [&] { return chances.GetRandom(Loot::None); });
    engine::Random::Shared().InitState(77);
    EXPECT_EQ(Tally(5000, [&] { return chances.GetRandom(Loot::None); }), counts);
    // 0.2 and 0.3 of the draws, the uncovered half to the fallback.
    EXPECT_EQ(counts, (std::map<Loot, int>{{Loot::None, 2480}, {Loot::A, 995}, {Loot::B, 1525}}));
}
