/*
 * Checks the seeded generator for repeatable sequences, correct ranges and reachable end values.
 * Each test seeds its own generator or reseeds the shared one, so results are the same on every
 * run. Draws advance one common state, so adding, removing or reordering calls changes all later
 * draws of that generator.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(Random, GoldenSequenceNeverChangesSilently)
{
    // Saved games and seeded levels depend on these exact draws.
    Random raw(12345);
    // Compared bit for bit, floats included. Editing these tables to make a failure pass means
    // accepting that existing seeds now yield different results.
    const uint32_t expectedRaw[] = {692788716u, 3673367756u, 558115199u, 1391799970u};
    for (const uint32_t expected : expectedRaw)
    {
        EXPECT_EQ(raw.NextUInt(), expected);
    }
    Random values(0);
    const float expectedValues[] = {0.584139645f, 0.584082425f, 0.673606932f, 0.76650703f};
    for (const float expected : expectedValues)
    {
        EXPECT_EQ(values.Value(), expected);
    }
    Random ints(7);
    const int expectedInts[] = {3, 0, 4, 7, 4, 8, 4, 9};
    for (const int expected : expectedInts)
    {
        EXPECT_EQ(ints.Range(0, 10), expected);
    }
}

TEST(Random, SameSeedSameSequence)
{
    Random a(42);
    Random b(42);
    Random c(43);
    bool anyDifferent = false;
    for (int i = 0; i < 100; ++i)
    {
        const uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // Two seeds may agree on a single draw by chance, so one difference in 100 draws is
        // enough.
        anyDifferent = anyDifferent || x != c.NextUInt();
    }
    EXPECT_TRUE(anyDifferent);

    std::vector<float> first;
    a.InitState(9);
    for (int i = 0; i < 10; ++i)
    {
        first.push_back(a.Range(-5.0f, 5.0f));
    }
    // The generator has already made ten draws since the last seeding; reseeding must discard that
    // position completely.
    a.InitState(9);
    for (const float expected : first)
    {
        EXPECT_EQ(a.Range(-5.0f, 5.0f), expected);
    }
}

TEST(Random, DrawsStayInTheirRanges)
{
    Random r(2024);
    int intCounts[5] = {};
    for (int i = 0; i < 20000; ++i)
    {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        const int n = r.Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        // Integer ranges exclude the upper end, so n runs from -2 to 2 and maps to slots 0 to 4.
        // The ASSERTs above leave the test before a stray n could index outside the array.
        ++intCounts[n + 2];
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        const Quaternion q = r.RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const Color c = r.ColorHSV();
        ASSERT_EQ(c.a, 1.0f);
        ASSERT_LE(c.MaxColorComponent(), 1.0f);
    }
    for (const int count : intCounts)
    {
        // Every value of the range turns up; a fixed seed makes this exact, not a statistical hope.
        EXPECT_GT(count, 3000);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(r.Range(5, -3), 5);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(r.Range(0.3f, 0.3f), 0.3f) << "equal ends give exactly that value, draw " << i;
    // The lower end is INT_MIN, written this way because 2147483648 does not fit an int. The
    // width, 2^32 - 1, does not fit one either, so it must be computed unsigned or wider.
    const int wide = r.Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(Random, BothEndsOfValueAreReachable)
{
    // 23 random bits over 2^23 - 1: the all-zero and all-one patterns give exactly 0 and 1.
    Random r(1);
    bool sawZero = false;
    bool sawOne = false;
    // Each end is one pattern in 2^23, about 8.4 million, so 60 million draws should meet it
    // around seven times. The loop stops once both have appeared.
    for (int i = 0; i < 60000000 && !(sawZero && sawOne); ++i)
    {
        const float v = r.Value();
        sawZero = sawZero || v == 0.0f;
        sawOne = sawOne || v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(Random, SharedGeneratorCanBeReseeded)
{
    Random::Shared().InitState(77);
    Random local(77);
    // The second call to Shared must see the reseeding, so both calls have to refer to the same
    // generator.
    EXPECT_EQ(Random::Shared().NextUInt(), local.NextUInt());
}
