/*
 * Checks a list of pairs that is stored as two parallel vectors, t1s and t2s, and can be searched
 * from either side. Most cases start from the same three pairs, change them and compare the order
 * read back by iteration. The two vectors must keep equal lengths, since a pair is whatever stands
 * at the same position in both. Index handling differs by call: some rotate an index into range,
 * some clamp it, and some ignore one that is outside.
 */
#include "toolkit/collections/TwoWayConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Links = TamselExtra::TwoWayConnection<std::string, int>;

namespace
{

Links Abc()
{
    Links links;
    links.t1s = {"a", "b", "c"};
    links.t2s = {1, 2, 3};
    return links;
}

// Reads through the iterators and not from t1s, so each order check covers enumeration as well.
std::vector<std::string> Firsts(const Links& links)
{
    std::vector<std::string> out;
    for (const auto& connection : links)
        out.push_back(connection.t1);
    return out;
}

} // namespace

TEST(TwoWayConnection, AddAndRemoveRotateTheirIndex)
{
    struct Row
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*op)(Links&);
        std::vector<std::string> order;
    } rows[] = {
        {"add before the last", [](Links& l) { l.AddConnection("d", 4); }, {"a", "b", "d", "c"}},
        {"add at 0", [](Links& l) { l.AddConnection("e", 5, 0); }, {"e", "a", "b", "c"}},
        {"add at Count goes first", [](Links& l) { l.AddConnection("e", 5, 3); }, {"e", "a", "b", "c"}},
        {"add at -4", [](Links& l) { l.AddConnection("e", 5, -4); }, {"a", "b", "e", "c"}},
        {"remove rotated -1", [](Links& l) { l.RemoveConnection(-1, true); }, {"a", "b"}},
        {"remove -1 unrotated", [](Links& l) { l.RemoveConnection(-1); }, {"a", "b", "c"}},
        {"remove 3 unrotated", [](Links& l) { l.RemoveConnection(3); }, {"a", "b", "c"}},
        {"remove 1", [](Links& l) { l.RemoveConnection(1); }, {"a", "c"}},
        {"remove rotated 4", [](Links& l) { l.RemoveConnection(4, true); }, {"a", "c"}},
    };
    // Indices wrap by the count before the insertion: with three pairs, 3 becomes 0 and goes
    // first, and -4 becomes 2 and lands before "c". Removal wraps only when asked, so a bare -1 or
    // 3 changes nothing while a rotated 4 removes position 1.
    for (const Row& r : rows)
    {
        Links links = Abc();
        r.op(links);
        EXPECT_EQ(Firsts(links), r.order) << r.what;
        EXPECT_EQ(links.t1s.size(), links.t2s.size()) << r.what;
    }
    Links links = Abc();
    links.AddConnection("d", 4);
    // The second half must move with the first, or "d" would find another pair's number.
    EXPECT_EQ(links.Get(std::string("d")), 4);
}

TEST(TwoWayConnection, EmptySetsHaveAFirstSlotAndNothingToRemove)
{
    for (int index : {-1, 0, 5, -100})
    {
        Links links;
        links.AddConnection("x", 9, index);
        EXPECT_EQ(Firsts(links), std::vector<std::string>{"x"}) << index;
        links.RemoveConnection(0);
        // The list is already empty here, so rotating must not divide by the zero count; index 0
        // is the agreed answer.
        links.RemoveConnection(index, true);
        EXPECT_EQ(links.Count(), 0);
        EXPECT_EQ(links.RotateIndex(index), 0);
    }
}

TEST(TwoWayConnection, RotateAndClampIndices)
{
    const Links links = Abc();
    struct Row
    {
        // Rotation gives a remainder that is not negative: -7 + 9 = 2. The last row is the
        // smallest int, which cannot be negated without overflow; it leaves 1 for a count of 3.
        int i, rotated, clamped;
    } rows[] = {{-1, 2, 0}, {0, 0, 0}, {3, 0, 2}, {7, 1, 2}, {-7, 2, 0}, {-2147483647 - 1, 1, 0}};
    for (const Row& r : rows)
    {
        EXPECT_EQ(links.RotateIndex(r.i), r.rotated) << r.i;
        EXPECT_EQ(links.ClampIndex(r.i), r.clamped) << r.i;
    }
}

TEST(TwoWayConnection, CountGrowsWithDefaultsAndShrinksFromTheEnd)
{
    Links links = Abc();
    links.SetCount(5);
    EXPECT_EQ(links.t1s, (std::vector<std::string>{"a", "b", "c", "", ""}));
    EXPECT_EQ(links.t2s, (std::vector<int>{1, 2, 3, 0, 0}));
    links.SetCount(2);
    EXPECT_EQ(Firsts(links), (std::vector<std::string>{"a", "b"}));
    // A negative count acts as 0 and empties both vectors.
    links.SetCount(-2);
    EXPECT_EQ(links.Count(), 0);
    EXPECT_TRUE(links.t2s.empty());
}

TEST(TwoWayConnection, LookupsFromEitherSide)
{
    Links links = Abc();
    links.AddConnection("a", 7, 3); // a duplicate at the front: first occurrences win
    EXPECT_EQ(links.Get(std::string("a")), 7);
    EXPECT_EQ(links.Get(std::string("zz"), -1), -1);
    EXPECT_EQ(links.Get(3), "c");
    EXPECT_EQ(links.Get(42, std::string("none")), "none");
    EXPECT_EQ(links.IndexOf(std::string("a")), 0);
    EXPECT_EQ(links.IndexOf(2), 2);
    // The pair is found by its first value alone, as no stored pair holds 999.
    EXPECT_EQ(links.IndexOf(TamselExtra::Connection<std::string, int>("c", 999)), 3);
    EXPECT_EQ(links.IndexOf(std::string("zz")), -1);

    links.Set(std::string("b"), 20);
    links.Set(3, std::string("C"));
    // Setting an unknown key adds no pair, so both vectors stay at four entries.
    links.Set(std::string("zz"), 1);
    EXPECT_EQ(links.t2s, (std::vector<int>{7, 1, 20, 3}));
    EXPECT_EQ(links.t1s, (std::vector<std::string>{"a", "a", "b", "C"}));
}

TEST(TwoWayConnection, PositionAccessOutsideTheListsIsHarmless)
{
    Links links = Abc();
    EXPECT_EQ(links[1].t1, "b");
    EXPECT_EQ(links.GetConnection(5).t1, "");
    // Position access does not rotate: -1 yields a default pair, not the last one.
    EXPECT_EQ(links.GetConnection(-1).t2, 0);
    links.SetConnection(1, "B", 22);
    links.SetConnection(3, "X", 99);
    links.SetConnection(-1, TamselExtra::Connection<std::string, int>("Y", 98));
    EXPECT_EQ(Firsts(links), (std::vector<std::string>{"a", "B", "c"}));
    EXPECT_EQ(links.GetConnection(1).t2, 22);
    const auto reverse = links[2].GetReverse();
    EXPECT_EQ(reverse.t1, 3);
    EXPECT_EQ(reverse.t2, "c");
}

TEST(TwoWayConnection, EnumerationReadsTheCountAfresh)
{
    Links links = Abc();
    std::vector<std::string> seen;
    // end() is called again on each pass, which a range-for would not do, so the cut to two pairs
    // ends the walk after "b".
    for (auto it = links.begin(); it != links.end(); ++it)
    {
        seen.push_back((*it).t1);
        if (seen.size() == 1)
            links.SetCount(2);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}
