/*
 * Checks a two-level table in which reading a row creates it, while ContainsKey and TryGetValue
 * add nothing.
 */
#include "toolkit/collections/DoubleDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Table = TamselExtra::DoubleDictionary<std::string, int, float>;

TEST(DoubleDictionary, ReadingCreatesInnerDictionariesButQueriesDoNot)
{
    Table table;
    EXPECT_FALSE(table.ContainsKey("row", 1));
    float value = -1.0f;
    EXPECT_FALSE(table.TryGetValue("row", 1, value));
    // A failed lookup overwrites the output with 0; the earlier -1 does not survive.
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(table.empty());

    EXPECT_TRUE(table["row"].empty());
    EXPECT_EQ(table.count("row"), 1u);

    // The row is created before the inner lookup throws, so "other" stays in the table.
    EXPECT_THROW(table.Get("other", 2), std::out_of_range);
    EXPECT_EQ(table.count("other"), 1u);

    table.Set("row", 1, 2.5f);
    EXPECT_TRUE(table.ContainsKey("row", 1));
    EXPECT_FALSE(table.ContainsKey("row", 2));
    EXPECT_TRUE(table.TryGetValue("row", 1, value));
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(table.Get("row", 1), 2.5f);
    table.Set("new", 3, 1.0f);
    EXPECT_EQ(table.size(), 3u);
}
