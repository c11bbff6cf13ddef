#include "services/remote_config/RemoteField.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Quenda::Core::RemoteConfigs::Attributes;

namespace
{
enum class Segment
{
    Control = 0,
    Fast = 1,
    Slow = 2,
};

struct ParseCase
{
    const char* name;
    const char* kind;
    std::string text;
    bool parses;
    std::string value; // the parsed value's text (engine::Value::ToText)
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class RemoteFieldParseTest : public ::testing::TestWithParam<ParseCase>
{
  protected:
    static void SetUpTestSuite()
    {
        engine::TypeRegistry::RegisterEnum<Segment>(
            "RemoteFieldTest.Segment",
            {{"Control", Segment::Control}, {"Fast", Segment::Fast}, {"Slow", Segment::Slow}});
    }
    void Check() const
    {
        const ParseCase& c = GetParam();
        std::unique_ptr<RemoteField> field =
            RemoteField::FromTag(c.kind, {engine::Value("key"), engine::Value("RemoteFieldTest.Segment")});
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Name, "key");
        engine::Value out("untouched");
        EXPECT_EQ(field->TryParse(c.text, out), c.parses);
        EXPECT_EQ(out.ToText(), c.parses ? c.value : "untouched");
    }
};

TEST_P(RemoteFieldParseTest, Table)
{
    Check();
}

// Other separators in the machine's locale change nothing: stored defaults such as "20.0" read back.
TEST_P(RemoteFieldParseTest, UnderALocaleWithOtherSeparators)
{
    // Put back on every way out, so no later test runs under this locale.
    struct Restore
    {
        std::string before = std::setlocale(LC_ALL, nullptr);
        ~Restore() { std::setlocale(LC_ALL, before.c_str()); }
    } restore;
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP()
            << "no locale with a decimal comma on this machine (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    Check();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RemoteFieldParseTest,
    ::testing::Values(ParseCase{"BoolTrueAnyCase", "RemoteBoolField", "  tRuE ", true, "True"},
                      ParseCase{"BoolFalse", "RemoteBoolField", "False", true, "False"},
                      ParseCase{"BoolOneIsNot", "RemoteBoolField", "1", false, ""},
                      ParseCase{"BoolEmpty", "RemoteBoolField", "", false, ""},
                      ParseCase{"IntPlain", "RemoteIntField", "35", true, "35"},
                      ParseCase{"IntSignsAndSpace", "RemoteIntField", " -7 ", true, "-7"},
                      ParseCase{"IntPlusSign", "RemoteIntField", "+12", true, "12"},
                      ParseCase{"IntLowest", "RemoteIntField", "-2147483648", true, "-2147483648"},
                      ParseCase{"IntTooLarge", "RemoteIntField", "2147483648", false, ""},
                      ParseCase{"IntDecimalPoint", "RemoteIntField", "3.0", false, ""},
                      ParseCase{"IntGrouping", "RemoteIntField", "1,000", false, ""},
                      ParseCase{"IntSignOnly", "RemoteIntField", "-", false, ""},
                      ParseCase{"FloatIntegral", "RemoteFloatField", "35", true, "35"},
                      ParseCase{"FloatStoredDefault", "RemoteFloatField", "20.0", true, "20"},
                      ParseCase{"FloatFraction", "RemoteFloatField", " -0.25 ", true, "-0.25"},
                      ParseCase{"FloatExponent", "RemoteFloatField", "1.5E3", true, "1500"},
                      ParseCase{"FloatNegativeExponent", "RemoteFloatField", "25e-1", true, "2.5"},
                      ParseCase{"FloatGrouping", "RemoteFloatField", "1,234.5", true, "1234.5"},
                      ParseCase{"FloatLeadingPoint", "RemoteFloatField", ".5", true, "0.5"},
                      ParseCase{"FloatCommaDecimalIsGrouping", "RemoteFloatField", "20,5", true, "205"},
                      ParseCase{"FloatLeadingComma", "RemoteFloatField", ",5", false, ""},
                      ParseCase{"FloatExponentWithoutDigits", "RemoteFloatField", "1e", false, ""},
                      ParseCase{"FloatWords", "RemoteFloatField", "twenty", false, ""},
                      ParseCase{"FloatQuoted", "RemoteFloatField", "\"20\"", false, ""},
                      ParseCase{"FloatEmpty", "RemoteFloatField", "", false, ""},
                      ParseCase{"FloatBeyondSingle", "RemoteFloatField", "1e39", false, ""},
                      ParseCase{"StringQuotesStripped", "RemoteStringField", "\"\"_extra\"", true, "_extra"},
                      ParseCase{"StringInnerQuotesStay", "RemoteStringField", "a\"b", true, "a\"b"},
                      ParseCase{"StringSpacesKept", "RemoteStringField", " x ", true, " x "},
                      ParseCase{"StringEmptyFails", "RemoteStringField", "", false, ""},
                      ParseCase{"EnumExactName", "RemoteEnumField", "Fast", true, "1"},
                      ParseCase{"EnumOtherCase", "RemoteEnumField", "fast", false, ""},
                      ParseCase{"EnumNumber", "RemoteEnumField", "2", false, ""},
                      ParseCase{"IntList", "RemoteIntListField", "[1, 3, 7]", true, "[1, 3, 7]"},
                      ParseCase{"IntListEmpty", "RemoteIntListField", "[]", true, "[]"},
                      ParseCase{"IntListNull", "RemoteIntListField", "null", false, ""},
                      ParseCase{"IntListEmptyText", "RemoteIntListField", "  ", false, ""},
                      ParseCase{"IntListMalformed", "RemoteIntListField", "[1, 2", false, ""},
                      ParseCase{"IntListFraction", "RemoteIntListField", "[1.5]", false, ""}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(RemoteFieldTagTest, OnlyTheKindsWithAKeyMakeAMarker)
{
    EXPECT_EQ(RemoteField::FromTag("Header", {engine::Value("x")}), nullptr);
    EXPECT_EQ(RemoteField::FromTag("RemoteFloatField", {}), nullptr);
    EXPECT_EQ(RemoteField::FromTag("RemoteFloatField", {engine::Value(3)}), nullptr);
    EXPECT_EQ(RemoteField::FromTag("RemoteEnumField", {engine::Value("k"), engine::Value("NoSuchEnum")}),
              nullptr);
    auto field = RemoteField::FromTag("RemoteFloatField", {engine::Value("ads_inter_timeout_after_rv")});
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Name, "ads_inter_timeout_after_rv");
    EXPECT_TRUE(RemoteField::IsMarkerTag("RemoteJSONField"));
    EXPECT_FALSE(RemoteField::IsMarkerTag("Header"));
}

struct Offer
{
    int price = 0;
    std::string title;
    static void RegisterFields(engine::TypeBuilder<Offer>& t)
    {
        t.Field("price", &Offer::price);
        t.Field("title", &Offer::title);
    }
};

TEST(RemoteJsonFieldTest, AnyJsonButNullAndBlanksReadsWhenTheTypeIsRegistered)
{
    EXPECT_EQ(RemoteField::FromTag("RemoteJSONField", {engine::Value("offer"), engine::Value("NoSuchType")}),
              nullptr);
    engine::TypeRegistry::Register<Offer>("RemoteFieldTest.Offer");
    auto field = RemoteField::FromTag("RemoteJSONField",
                                      {engine::Value("offer"), engine::Value("RemoteFieldTest.Offer")});
    ASSERT_NE(field, nullptr);
    engine::Value out;
    EXPECT_TRUE(field->TryParse(R"({"price": 3, "title": "x"})", out));
    EXPECT_NE(out.Get<engine::Value::Record>(), nullptr);
    for (const char* bad : {"null", "", "   ", "{\"price\": 3", "not json"})
        EXPECT_FALSE(field->TryParse(bad, out)) << bad;
}
} // namespace
