/*
 * Builds JsonValue trees, sends them through JsonCodec as text or BSON and compares what comes
 * back. Sample supplies a tree of mixed kinds and ExpectSame walks two trees in step, carrying a
 * path for the failure messages. The remaining tests pin how Set treats a repeated key and which
 * inputs must throw.
 */
#include "engine/serialization/JsonCodec.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::JsonCodec;
using engine::JsonValue;

namespace
{
JsonValue Sample()
{
    // The keys go in as z, then a, so a container that sorted its members would fail the order
    // checks.
    JsonValue nested = JsonValue::Object();
    nested.Set("z", JsonValue::Integer(-3));
    // This is the largest 64-bit unsigned value; it does not fit a signed integer and so needs the
    // Unsigned kind.
    nested.Set("a", JsonValue::Unsigned(18446744073709551615u));
    JsonValue list = JsonValue::Array();
    list.Append(JsonValue::Bool(true));
    list.Append(JsonValue());
    list.Append(JsonValue::String("grüße"));
    JsonValue root = JsonValue::Object();
    root.Set("$type", JsonValue::String("Root"));
    root.Set("half", JsonValue::Float(0.5));
    root.Set("list", list);
    root.Set("nested", nested);
    return root;
}

// Compares two trees kind by kind; numbers by value, since BSON keeps no unsigned kind.
void ExpectSame(const JsonValue& a, const JsonValue& b, const std::string& where)
{
    if (a.IsNumber() && b.IsNumber())
    {
        // Doubles are exact for whole numbers only up to 2^53, so this cannot tell large
        // neighbours apart; the text test therefore also compares the written digits.
        EXPECT_EQ(a.AsDouble(), b.AsDouble()) << where;
        return;
    }
    ASSERT_EQ(a.GetKind(), b.GetKind()) << where;
    EXPECT_EQ(a.AsBool(), b.AsBool()) << where;
    EXPECT_EQ(a.AsString(), b.AsString()) << where;
    // A failed ASSERT returns from this call only, which keeps the loop below from indexing past
    // the shorter list.
    ASSERT_EQ(a.Items().size(), b.Items().size()) << where;
    for (size_t i = 0; i < a.Items().size(); ++i)
        ExpectSame(a.Items()[i], b.Items()[i], where + "[" + std::to_string(i) + "]");
    ASSERT_EQ(a.Members().size(), b.Members().size()) << where;
    for (size_t i = 0; i < a.Members().size(); ++i)
    {
        EXPECT_EQ(a.Members()[i].first, b.Members()[i].first) << where << " member order";
        ExpectSame(a.Members()[i].second, b.Members()[i].second, where + "." + a.Members()[i].first);
    }
}
} // namespace

TEST(JsonValueTest, TextKeepsMemberOrderAndEveryKind)
{
    const std::string text = JsonCodec::ToText(Sample(), -1);
    EXPECT_EQ(text, R"({"$type":"Root","half":0.5,"list":[true,null,"grüße"],)"
                    R"("nested":{"z":-3,"a":18446744073709551615}})");
    const JsonValue back = JsonCodec::FromText(text);
    ExpectSame(back, Sample(), "text");
    EXPECT_EQ(back.Find("nested")->Find("a")->GetKind(), JsonValue::Kind::Unsigned);
    EXPECT_EQ(back.Find("nested")->Find("z")->GetKind(), JsonValue::Kind::Integer);
}

TEST(JsonValueTest, BsonReadsBackWhatItWrote)
{
    JsonValue root = Sample();
    JsonValue nested = *root.Find("nested");
    nested.Set("a", JsonValue::Integer(7)); // BSON has no 64-bit unsigned
    // Setting an existing key keeps its position, so nested stays the last member and the order
    // comparison still holds.
    root.Set("nested", nested);
    ExpectSame(JsonCodec::FromBson(JsonCodec::ToBson(root)), root, "bson");
}

TEST(JsonValueTest, SetReplacesAMemberInPlace)
{
    // A default value is null, as the list in Sample shows; the first Set turns it into an object.
    JsonValue object;
    object.Set("a", JsonValue::Integer(1));
    object.Set("b", JsonValue::Integer(2));
    object.Set("a", JsonValue::Integer(3));
    EXPECT_EQ(JsonCodec::ToText(object, -1), R"({"a":3,"b":2})");
    EXPECT_EQ(object.Find("c"), nullptr);
}

TEST(JsonValueTest, DamageAndUnwritableValuesThrowRuntimeErrors)
{
    // The leading length declares 16 bytes but 6 are present, and the input stops inside the first
    // element's name.
    const std::vector<uint8_t> truncated = {0x10, 0x00, 0x00, 0x00, 0x10, 'a'};
    EXPECT_THROW(JsonCodec::FromText("{\"a\": "), std::runtime_error);
    EXPECT_THROW(JsonCodec::FromText(""), std::runtime_error);
    EXPECT_THROW(JsonCodec::FromBson(truncated), std::runtime_error);
    EXPECT_THROW(JsonCodec::ToText(JsonValue::String("\xff\xfe")), std::runtime_error);
    EXPECT_THROW(JsonCodec::ToBson(JsonValue::Integer(1)), std::runtime_error) << "a BSON root is an object";
}
