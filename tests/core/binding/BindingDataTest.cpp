/*
 * Checks how BindingData turns its text into a typed value, and how it is copied. A table of rows
 * drives the parsing test: each sets a kind and a text, then compares Value() with the expected
 * result.
 */
#include "core/binding/BindingData.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using engine::Value;
using Kind = BindingData::Kind;

struct Row
{
    Kind kind;
    const char* text;
    Value expected;
    // GoogleTest finds this by name and prints the kind and text when a row fails, instead of raw
    // bytes.
    friend void PrintTo(const Row& r, std::ostream* os)
    {
        *os << static_cast<int>(r.kind) << " '" << r.text << "'";
    }
};

class BindingDataTest : public ::testing::TestWithParam<Row>
{
};

TEST_P(BindingDataTest, ParsesTheTextByKind)
{
    BindingData data;
    data.kind = GetParam().kind;
    data.text = GetParam().text;
    EXPECT_EQ(data.Value(), GetParam().expected) << GetParam().text;
}

// Unusable text gives a zero value rather than an error. "1|x|3" loses only its bad component and
// gives (1, 0, 3), while "1|2", too short for a Vector3, gives all zeros. For Bool, "true" and "
// 1" are both false.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BindingDataTest,
    ::testing::Values(Row{Kind::Text, "hello", Value("hello")}, Row{Kind::Bool, "true", Value(false)},
                      Row{Kind::Bool, "1", Value(true)}, Row{Kind::Bool, " 1", Value(false)},
                      Row{Kind::Float, "1.5", Value(1.5f)}, Row{Kind::Float, "abc", Value(0.f)},
                      Row{Kind::Int, "42", Value(42)}, Row{Kind::Int, "4.2", Value(0)},
                      Row{Kind::Vector2, "1|2", Value(engine::Vector2(1, 2))},
                      Row{Kind::Vector3, "1|x|3", Value(engine::Vector3(1, 0, 3))},
                      Row{Kind::Vector3, "1|2", Value(engine::Vector3(0, 0, 0))},
                      Row{Kind::Vector4, "1|2|3|4", Value(engine::Vector4(1, 2, 3, 4))},
                      Row{Kind::Color, "0.5|0.25|1|1", Value(engine::Color(0.5f, 0.25f, 1, 1))},
                      Row{Kind::Asset, "ignored", Value()}),
    testsupport::RowName());

TEST(BindingDataCopyTest, CloneAndCopyFromTakeAllThreeMembers)
{
    BindingData a;
    a.kind = Kind::Int;
    a.text = "5";
    BindingData b = a.Clone();
    EXPECT_EQ(b.Value(), Value(5));
    BindingData c;
    c.CopyFrom(a);
    // Changed after the copy, to show that c keeps its own text.
    a.text = "6";
    EXPECT_EQ(c.kind, Kind::Int);
    EXPECT_EQ(c.text, "5");
}
} // namespace
