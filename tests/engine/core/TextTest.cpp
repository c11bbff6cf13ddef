/*
 * Checks the conversions between numbers and text and the composite formatter. Numbers are
 * printed, compared with fixed texts and parsed again, so the printer and the parser must agree on
 * one culture-independent form. Formatter errors do not throw; they return the format unchanged
 * and are seen through a console capture.
 */
#include "engine/core/Text.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(Text, FloatTextsRoundTripInInvariantForm)
{
    struct Row
    {
        float value;
        const char* text;
    } rows[] = {
        {0.f, "0"},
        {1.5f, "1.5"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {1e20f, "1E+20"},
        {1.5e-7f, "1.5E-07"},
        {123456.7f, "123456.7"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1000000.f, "1000000"},
        {1e7f, "1E+07"},
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ(ToText(r.value), r.text);
        auto back = ParseFloat(r.text);
        ASSERT_TRUE(back.has_value()) << r.text;
        EXPECT_EQ(*back, r.value);
    }
    EXPECT_EQ(ToText(std::nanf("")), "NaN");
    // Doubles turn to exponent form at 1e15, while the floats in the table above already do so at
    // 1e7.
    EXPECT_EQ(ToText(1e14), "100000000000000");
    EXPECT_EQ(ToText(1e15), "1E+15");
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
}

TEST(Text, ParsingRejectsPartialAndForeignTexts)
{
    const char* bad[] = {"", "abc", "1,5", "1.5x", "--1", "0x10"};
    for (const char* t : bad)
        EXPECT_FALSE(ParseDouble(t).has_value()) << t;
    // Surrounding blanks are accepted, unlike trailing letters such as in "1.5x".
    EXPECT_EQ(*ParseDouble(" 2.5 "), 2.5);
    EXPECT_EQ(*ParseInt("+42"), 42);
    EXPECT_FALSE(ParseInt("99999999999").has_value());
}

TEST(Text, RoundTripFloatTextsHaveSevenDigitsOrNineWhenSevenDoNotReadBack)
{
    // Seven digits of one third, 0.3333333, read back as another float, so nine are printed.
    // 1234567 fits in seven, but 16777216 would become 16777220 and needs the longer form.
    struct Row
    {
        float value;
        const char* text;
    } rows[] = {
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e8f, "1.5E+08"},
        {1.0f / 3.0f, "0.333333343"},
        {16777216.0f, "16777216"},
        {3.40282347e38f, "3.40282347E+38"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Row& row : rows)
    {
        const std::string text = ToRoundTripText(row.value);
        EXPECT_EQ(text, row.text);
        // NaN never equals itself, so only finite values are compared after reading back.
        if (std::isfinite(row.value))
        {
            EXPECT_EQ(ParseFloat(text), row.value) << text << " reads back";
        }
    }
}

TEST(Text, CompositeFormatReplacesIndexesAndLogsStrayBraces)
{
    EXPECT_EQ(Format("{0}.{1}: {2}", "Mediation", "Init", 3), "Mediation.Init: 3");
    EXPECT_EQ(Format("{1}{0}{1}", 'a', "b"), "bab");
    EXPECT_EQ(Format("{{literal}} {0}", true), "{literal} True");
    EXPECT_EQ(Format("[{0,4}|{1,-3}|{0:N2}]", 7, "x"), "[   7|x  |7]")
        << "alignment pads, formats do not apply";
    ConsoleCapture capture;
    EXPECT_EQ(Format("{3} and {", 1), "{3} and {");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "malformed format"));
    // Without clearing, the earlier message would satisfy the next check as well.
    capture.Clear();
    EXPECT_EQ(Format("{0,x}", 1), "{0,x}");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "malformed format")) << "a bad alignment";
}
