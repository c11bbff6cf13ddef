/*
 * Pins how a value is turned into another under each conversion type. A parameterised test runs a
 * table of rows, each with a type, an input, a default and the expected result, through a new
 * converter. Two separate tests cover what the table leaves out: the format text, and object
 * references, whose truth depends on a live scene.
 */
#include "core/binding/DataConverter.h"
#include "BindingTestTypes.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using engine::Value;
using Type = DataConverter::Type;

struct Row
{
    Type type;
    Value data;
    // Held as a double for each type, so integer conversions have to cut it down to a whole
    // number.
    double defaultValue;
    Value expected;
    // GoogleTest finds this by argument-dependent lookup and uses it to describe a row in its
    // messages.
    friend void PrintTo(const Row& r, std::ostream* os)
    {
        *os << static_cast<int>(r.type) << " of " << r.data.ToText() << " (default " << r.defaultValue << ")";
    }
};

class DataConverterTest : public ::testing::TestWithParam<Row>
{
};

TEST_P(DataConverterTest, ConvertsAsTheTypeSays)
{
    const Row& row = GetParam();
    DataConverter converter;
    converter.type = row.type;
    converter.defaultValue = row.defaultValue;
    EXPECT_EQ(converter.Convert(row.data), row.expected) << row.data.ToText();
}

// Bool reads a text as a number: "12" is true, while "yes" is no number and takes the default, so
// 1 gives true and 0 gives false. NotBool flips the result after the default is applied. Int does
// not round 2.5: its text is not a whole number, so 9.75 is used and becomes 9. Truncation goes
// towards zero, so -3.9 gives -3.
INSTANTIATE_TEST_SUITE_P(
    Rules, DataConverterTest,
    ::testing::Values(
        // Bool and its negation.
        Row{Type::Bool, Value(0), 0, Value(false)}, Row{Type::Bool, Value(7), 0, Value(true)},
        Row{Type::Bool, Value("0"), 0, Value(false)}, Row{Type::Bool, Value("12"), 0, Value(true)},
        Row{Type::Bool, Value("yes"), 1, Value(true)}, Row{Type::Bool, Value("yes"), 0, Value(false)},
        Row{Type::Bool, Value(), 0, Value(false)}, Row{Type::Bool, Value(true), 0, Value(true)},
        Row{Type::NotBool, Value(0), 0, Value(true)}, Row{Type::NotBool, Value(7), 0, Value(false)},
        Row{Type::NotBool, Value("0"), 0, Value(true)}, Row{Type::NotBool, Value("12"), 0, Value(false)},
        Row{Type::NotBool, Value("yes"), 1, Value(false)}, Row{Type::NotBool, Value(), 0, Value(true)},
        // Numbers parse the value's text; a failure gives the default (truncated for integers).
        Row{Type::Int, Value(2.5), 9.75, Value(9)}, Row{Type::Int, Value(4), 0, Value(4)},
        Row{Type::Int, Value(" 12 "), 0, Value(12)}, Row{Type::Int, Value(), -3.9, Value(-3)},
        Row{Type::Long, Value("9000000000"), 0, Value(9000000000LL)},
        Row{Type::Long, Value("x"), 5.5, Value(5)}, Row{Type::Float, Value("1.5"), 0, Value(1.5f)},
        Row{Type::Float, Value("1,5"), 2, Value(2.f)}, Row{Type::Double, Value(2.5), 0, Value(2.5)},
        Row{Type::Double, Value(true), 4, Value(4.0)},
        // Texts.
        Row{Type::None, Value(3), 0, Value(3)}, Row{Type::String, Value(0.1f), 0, Value("0.1")},
        Row{Type::String, Value(), 0, Value("")}, Row{Type::String, Value(true), 0, Value("True")},
        Row{Type::LowerCaseString, Value("MiXed"), 0, Value("mixed")},
        Row{Type::UpperCaseString, Value("MiXed"), 0, Value("MIXED")},
        Row{Type::CapitalizedString, Value("miXed"), 0, Value("miXed")}),
    testsupport::RowName());

TEST(DataConverterFormatTest, TheFormatWrapsTheTextOfTheTextConversions)
{
    DataConverter converter;
    converter.format = "Level {0}!";
    EXPECT_EQ(converter.Convert(Value(3), Type::String), Value("Level 3!"));
    // The case change comes after the format: "ab" becomes "Level ab!" and then "LEVEL AB!". In
    // the other order, "Level" would keep its small letters.
    EXPECT_EQ(converter.Convert(Value("ab"), Type::UpperCaseString), Value("LEVEL AB!"));
}

TEST(DataConverterObjectTest, ALiveObjectIsTrueAndADestroyedOneFalse)
{
    bindingtest::RegisterTestTypes();
    engine::testing::World world;
    world.MakeScene();
    engine::SceneObject* o = engine::SceneObject::Create("o");
    DataConverter converter;
    converter.type = Type::Bool;
    const Value ref = Value::Reference(o->InstanceId());
    EXPECT_EQ(converter.Convert(ref), Value(true));
    engine::Object::DestroyImmediate(o);
    // The same reference now gives the other answer, so whether the object is alive is looked up
    // at each conversion.
    EXPECT_EQ(converter.Convert(ref), Value(false));
}
} // namespace
