/*
 * Parses small JSON texts into a JsonRecord and reads members back by name and type. The first
 * test covers lenient reads, where letter case differs or a member is absent or null. The second
 * covers strict ones: a value of the wrong kind throws a JsonRecordError whose text carries the
 * path to it.
 */
#include "engine/serialization/JsonRecord.h"

#include <gtest/gtest.h>

using engine::JsonRecord;
using engine::JsonRecordError;

namespace
{
TEST(JsonRecordTest, MatchesMemberNamesWithoutCaseAndReadsAbsentValuesAsDefaults)
{
    const JsonRecord record = JsonRecord::Parse(
        R"({"MinLevelNumber": 3, "minlevelnumber": 4, "CLICKLIMIT": 2, "Name": "menu", "weight": 1.5,
            "nothing": null, "Banners": [{"Package": "a"}, {"package": "b"}]})");
    // Neither spelling in the text equals this one exactly, so document order decides:
    // MinLevelNumber comes first and gives 3.
    EXPECT_EQ(record.Int("minLevelNumber"), 3) << "the first case-insensitive match";
    EXPECT_EQ(record.Int("minlevelnumber"), 4) << "an exact match wins";
    EXPECT_EQ(record.Int("clickLimit"), 2);
    // An absent number and an explicit null both read as 0, so a caller cannot tell them apart
    // through Int.
    EXPECT_EQ(record.Int("repeat"), 0);
    EXPECT_EQ(record.Int("nothing"), 0);
    EXPECT_FLOAT_EQ(record.Float("Weight"), 1.5f);
    EXPECT_EQ(record.Text("name"), "menu");
    EXPECT_FALSE(record.Text("missing").has_value());
    EXPECT_FALSE(record.Text("nothing").has_value());
    const auto banners = record.Records("banners");
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0].Text("package"), "a");
    EXPECT_EQ(banners[1].Text("PACKAGE"), "b");
    EXPECT_TRUE(record.Records("absent").empty());
}

TEST(JsonRecordTest, WrongKindsThrowWithTheMemberPath)
{
    const JsonRecord record = JsonRecord::Parse(
        R"({"count": "three", "half": 1.5, "big": 3000000000, "name": 7, "list": {}, "items": [1]})");
    // Turns a throwing read into its message, so a read that wrongly succeeds shows up as "no
    // error" in the comparison.
    const auto message = [&](auto read)
    {
        try
        {
            read();
        }
        catch (const JsonRecordError& e)
        {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { record.Int("count"); }), "The JSON member '.count' is not a 32-bit whole number");
    EXPECT_EQ(message([&] { record.Int("half"); }), "The JSON member '.half' is not a 32-bit whole number");
    // 3000000000 is whole but above 2147483647, the largest 32-bit signed value.
    EXPECT_EQ(message([&] { record.Int("big"); }), "The JSON member '.big' is not a 32-bit whole number");
    EXPECT_EQ(message([&] { record.Text("name"); }), "The JSON member '.name' is not a text");
    EXPECT_EQ(message([&] { record.Records("list"); }), "The JSON member '.list' is not a list");
    // The list itself is valid here; its first element is a number, so the path gains the index
    // [0].
    EXPECT_EQ(message([&] { record.Records("items"); }), "The JSON value at '.items[0]' is not an object");
    EXPECT_THROW(JsonRecord::Parse("[1, 2]"), JsonRecordError);
    EXPECT_THROW(JsonRecord::Parse("{broken"), JsonRecordError);
}
} // namespace
