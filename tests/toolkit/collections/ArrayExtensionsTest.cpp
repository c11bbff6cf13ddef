/*
 * Checks picking, shuffling, lookup and ratio helpers against small tables of expected results.
 * Picks come from two sources: seeded ones sort the items by a hash of a seed text and so give the
 * same answer in any process, while unseeded ones draw from the engine's shared random generator
 * and repeat only after its state is reset. Many checks run on both a vector and a std::list,
 * because the two take different paths and differ on empty input.
 */
#include "toolkit/collections/ArrayExtensions.h"

#include "engine/core/Text.h"
#include "engine/math/Random.h"
#include "toolkit/collections/CollectionError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

using TamselExtra::ArrayExtensions;
using TamselExtra::CollectionError;
using Texts = std::vector<std::string>;

namespace
{

// With its own text as seed, an item's place depends on its content and not on where it stood in
// the input.
std::optional<std::string> Itself(const std::string& s)
{
    return s;
}
// Gives no seed for any item, which forces the fallback to the hash code.
std::optional<std::string> NoSeed(const int&)
{
    return std::nullopt;
}

} // namespace

TEST(ArrayExtensions, WrappedBouncedAndClampedIndicesOverListsAndSequences)
{
    const Texts abc = {"a", "b", "c"};
    const Texts abcd = {"a", "b", "c", "d"};
    const std::list<std::string> abcSeq(abc.begin(), abc.end());
    const std::list<std::string> abcdSeq(abcd.begin(), abcd.end());
    // Repeat wraps by the length: -4 over three items lands on 2, "c". Ping-pong over four items
    // has a period of 2 * (4 - 1) = 6, so index 4 mirrors to 6 - 4 = 2, "c", index 7 comes round
    // to 1, "b", and -1 mirrors to 1 as well. Clamped stops at the ends.
    struct Row
    {
        const char* op;
        int index;
        const char* expected;
    } rows[] = {
        {"repeat", -1, "c"},  {"repeat", 3, "a"},   {"repeat", 7, "b"},    {"repeat", 0, "a"},
        {"repeat", -4, "c"},  {"pingpong", 0, "a"}, {"pingpong", 3, "d"},  {"pingpong", 4, "c"},
        {"pingpong", 6, "a"}, {"pingpong", 7, "b"}, {"pingpong", -1, "b"}, {"clamped", 10, "c"},
        {"clamped", -5, "a"}, {"clamped", 1, "b"},
    };
    for (const Row& r : rows)
    {
        const std::string op = r.op;
        if (op == "repeat")
        {
            EXPECT_EQ(ArrayExtensions::GetRepeat(abc, r.index), r.expected) << op << r.index;
            EXPECT_EQ(ArrayExtensions::GetRepeat(abcSeq, r.index), r.expected) << op << r.index;
        }
        else if (op == "pingpong")
        {
            EXPECT_EQ(ArrayExtensions::GetPingPong(abcd, r.index), r.expected) << op << r.index;
            EXPECT_EQ(ArrayExtensions::GetPingPong(abcdSeq, r.index), r.expected) << op << r.index;
        }
        else
        {
            EXPECT_EQ(ArrayExtensions::GetClamped(abc, r.index), r.expected) << op << r.index;
            EXPECT_EQ(ArrayExtensions::GetClamped(abcSeq, r.index), r.expected) << op << r.index;
        }
    }
}

TEST(ArrayExtensions, EmptySequencesGiveTheDefaultAndEmptyListsThrow)
{
    const Texts emptyList;
    const std::list<std::string> emptySeq;
    // No index is valid here, not even 0, and wrapping by a length of 0 has no result, so
    // emptiness has to be handled before any index arithmetic.
    for (int i : {-3, 0, 10})
    {
        EXPECT_EQ(ArrayExtensions::GetClamped(emptySeq, i), "");
        EXPECT_EQ(ArrayExtensions::GetRepeat(emptySeq, i), "");
        EXPECT_EQ(ArrayExtensions::GetPingPong(emptySeq, i), "");
        EXPECT_THROW(ArrayExtensions::GetClamped(emptyList, i), CollectionError);
        EXPECT_THROW(ArrayExtensions::GetRepeat(emptyList, i), CollectionError);
        EXPECT_THROW(ArrayExtensions::GetPingPong(emptyList, i), CollectionError);
    }
}

TEST(ArrayExtensions, TryGetFallsBackOutsideTheList)
{
    const Texts abc = {"a", "b", "c"};
    struct Row
    {
        int index;
        const char* expected;
    } rows[] = {{-1, "fallback"}, {0, "a"}, {2, "c"}, {3, "fallback"}};
    // Nothing wraps or clamps here: -1 does not count from the end, and 3 is already one past the
    // last item.
    for (const Row& r : rows)
        EXPECT_EQ(ArrayExtensions::TryGet(abc, r.index, std::string("fallback")), r.expected) << r.index;
    // Without a given fallback the result is a default-constructed value, for a string the empty
    // one.
    EXPECT_EQ(ArrayExtensions::TryGet(abc, 3), "");
}

TEST(ArrayExtensions, SeededPicksOrderByTheHashOfTheSeed)
{
    // SHA-256 of "a", "b", "c" starts with ca.., 3e.., 2e.., so the seeded order is c, b, a.
    EXPECT_EQ(ArrayExtensions::SeededShuffle(Texts{"a", "b", "c"}, Itself), (Texts{"c", "b", "a"}));

    Texts items = {"apple", "pear", "plum", "fig", "kiwi"};
    const Texts order = ArrayExtensions::SeededShuffle(items, Itself);
    const std::string pick = ArrayExtensions::GetRandom(items, Itself);
    // A single seeded pick is the head of the full seeded order, so the two calls must agree on
    // the same items.
    EXPECT_EQ(pick, order.front());
    // next_permutation stops once it has passed the last order, so only a sorted start makes the
    // loop visit all 5! = 120 orders of the five distinct items.
    std::sort(items.begin(), items.end());
    do
    {
        EXPECT_EQ(ArrayExtensions::GetRandom(items, Itself), pick);
        EXPECT_EQ(ArrayExtensions::SeededShuffle(items, Itself), order);
    } while (std::next_permutation(items.begin(), items.end()));
}

TEST(ArrayExtensions, SeededPicksWithACount)
{
    const Texts abc = {"a", "b", "c"};
    struct Row
    {
        int count;
        Texts expected;
    } rows[] = {{5, {"c", "b", "a"}}, {3, {"c", "b", "a"}}, {2, {"c", "b"}}, {0, {}}, {-1, {}}};
    // The result is the front part of the full order c, b, a. A count above the size gives the
    // whole list without padding or repeats, and 0 or a negative count gives an empty list.
    for (const Row& r : rows)
        EXPECT_EQ(ArrayExtensions::GetRandom(abc, r.count, Itself), r.expected) << r.count;
    EXPECT_TRUE(ArrayExtensions::GetRandom(Texts{}, 2, Itself).empty());
    // A pick without a count has to return one value, so an empty list gives the default instead
    // of an empty list.
    EXPECT_EQ(ArrayExtensions::GetRandom(Texts{}, Itself), "");
}

TEST(ArrayExtensions, MissingSeedsFallBackToTheHashCode)
{
    const std::vector<int> numbers = {17, 4, 250, -3, 99, 8};
    // The fallback for an int has to order exactly like this explicit seed, the number written as
    // text.
    const auto asText = [](const int& v) -> std::optional<std::string> { return engine::ToText(v); };
    EXPECT_EQ(ArrayExtensions::SeededShuffle(numbers, NoSeed),
              ArrayExtensions::SeededShuffle(numbers, asText));
    // An empty seed function counts the same as one that returns no seed.
    EXPECT_EQ(ArrayExtensions::SeededShuffle(numbers, {}), ArrayExtensions::SeededShuffle(numbers, asText));

    // Indexed seeds fall back to hash code and position written one after the other.
    const ArrayExtensions::IndexedSeedFunc<int> noIndexedSeed;
    // The two texts are joined, not added: 17 at position 0 is seeded with "170", and 250 at
    // position 2 with "2502".
    const auto hashThenPosition = [](const int& v, int i) -> std::optional<std::string>
    { return engine::ToText(v) + engine::ToText(i); };
    EXPECT_EQ(ArrayExtensions::GetRandom(numbers, noIndexedSeed),
              ArrayExtensions::GetRandom(numbers, hashThenPosition));
}

TEST(ArrayExtensions, IndexedSeedsSeeThePosition)
{
    struct Row
    {
        const char* seeds[3]; // seed text of positions 0, 1, 2
        const char* expected;
    } rows[] = {
        {{"a", "a", "c"}, "r"}, // hash of "c" sorts first
        {{"a", "b", "a"}, "q"},
        {{"b", "a", "b"}, "p"}, // equal keys keep the source order
    };
    const Texts items = {"p", "q", "r"};
    // Going by the hash starts named earlier (ca for "a", 3e for "b", 2e for "c"), the second row
    // picks position 1. In the third, positions 0 and 2 tie on 3e and the earlier one wins.
    for (const Row& r : rows)
    {
        const auto seed = [&](const std::string&, int i) -> std::optional<std::string> { return r.seeds[i]; };
        EXPECT_EQ(ArrayExtensions::GetRandom(items, seed), r.expected);
    }
}

TEST(ArrayExtensions, EqualSeedsKeepTheSourceOrder)
{
    // All sort keys are equal, so only a stable sort leaves q, a, m as they were.
    const auto constant = [](const std::string&) -> std::optional<std::string> { return "same"; };
    EXPECT_EQ(ArrayExtensions::SeededShuffle(Texts{"q", "a", "m"}, constant), (Texts{"q", "a", "m"}));
}

TEST(ArrayExtensions, SharedRandomPicksAreReproducibleFromTheSeed)
{
    const Texts abc = {"a", "b", "c"};
    const std::list<std::string> abcSeq(abc.begin(), abc.end());
    auto draw = [&](uint32_t seed)
    {
        // The shared generator carries its state from call to call and from test to test, so a
        // draw repeats only when it starts from a fresh seed.
        engine::Random::Shared().InitState(seed);
        Texts picks;
        // Even turns use the vector and odd turns the std::list, so both paths draw from the same
        // stream of numbers.
        for (int i = 0; i < 300; ++i)
            picks.push_back(i % 2 == 0 ? ArrayExtensions::GetRandom(abc)
                                       : ArrayExtensions::GetRandom(abcSeq));
        return picks;
    };
    const Texts first = draw(1234);
    EXPECT_EQ(draw(1234), first);
    // 300 draws over three items average 100 each. The bound of 60 leaves wide room for chance,
    // and the fixed seed keeps the counts the same from run to run.
    for (const char* s : {"a", "b", "c"})
        EXPECT_GT(std::count(first.begin(), first.end(), s), 60) << s;
    EXPECT_EQ(ArrayExtensions::GetRandom(Texts{}), "");
}

TEST(ArrayExtensions, RandomShuffleIsASeededPermutation)
{
    const std::vector<int> source = {1, 2, 3, 4, 5, 6, 7, 8};
    engine::Random::Shared().InitState(99);
    const std::vector<int> a = ArrayExtensions::RandomShuffle(source);
    // The first shuffle moved the generator on, so it needs the same seed again before the second.
    engine::Random::Shared().InitState(99);
    EXPECT_EQ(ArrayExtensions::RandomShuffle(source), a);
    // Guards against items being lost or doubled, which the comparison of two equal runs would not
    // show.
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), source.begin(), source.end()));
    EXPECT_TRUE(ArrayExtensions::RandomShuffle(std::vector<int>{}).empty());
}

TEST(ArrayExtensions, RatioOfRoundsHalvesToEven)
{
    const auto isTrue = [](const bool& b) { return b; };
    // Eighths are exact in binary, so they are true halves at two digits: 12.5 goes to 12, 37.5 to
    // 38 and 62.5 to 62, the even neighbour each time. With 0 digits 1/2 becomes 0. A negative
    // digit count, like the very large one of 40, leaves 1/3 as it is.
    struct Row
    {
        int trues;
        int total;
        int rounds;
        float expected;
    } rows[] = {
        {1, 3, 2, 0.33f}, {1, 3, -1, 1.0f / 3.0f}, {1, 3, 0, 0.0f}, {2, 3, 1, 0.7f}, {1, 8, 2, 0.12f},
        {3, 8, 2, 0.38f}, {5, 8, 2, 0.62f},        {1, 2, 0, 0.0f}, {3, 3, 4, 1.0f}, {1, 3, 40, 1.0f / 3.0f},
    };
    for (const Row& r : rows)
    {
        std::vector<bool> values(static_cast<size_t>(r.total), false);
        std::fill_n(values.begin(), r.trues, true);
        EXPECT_FLOAT_EQ(ArrayExtensions::RatioOf(values, isTrue, r.rounds), r.expected)
            << r.trues << "/" << r.total << " rounds " << r.rounds;
    }
    // Without a predicate nothing counts as a match, so the ratio is 0 / 2.
    EXPECT_EQ(ArrayExtensions::RatioOf(std::vector<bool>{true, true}, {}), 0.0f);
    // An empty list gives not-a-number rather than 0, which a caller must test for, since it
    // compares unequal to everything.
    EXPECT_TRUE(std::isnan(ArrayExtensions::RatioOf(std::vector<bool>{}, isTrue, 2)));
}

TEST(ArrayExtensions, DictionaryLookupsFallBackWithoutStoring)
{
    std::map<std::string, int> dict = {{"a", 1}};
    EXPECT_EQ(ArrayExtensions::GetOrDefault(dict, std::string("a"), 9), 1);
    EXPECT_EQ(ArrayExtensions::GetOrDefault(dict, std::string("b"), 9), 9);
    EXPECT_EQ(ArrayExtensions::GetOrDefault(dict, std::string("b")), 0);
    EXPECT_EQ(ArrayExtensions::GetOrDefaultFunc(dict, std::string("b"), [] { return 5; }), 5);
    // An empty factory falls back to the default value instead of throwing as a call to an empty
    // std::function would.
    EXPECT_EQ(ArrayExtensions::GetOrDefaultFunc(dict, std::string("b"), {}), 0);
    EXPECT_EQ(ArrayExtensions::GetOrDefaultFunc(dict, std::string("a"), [] { return 5; }), 1);
    // Still one entry: the missed lookups of "b" stored nothing, unlike operator[] on a std::map.
    EXPECT_EQ(dict.size(), 1u);
}
