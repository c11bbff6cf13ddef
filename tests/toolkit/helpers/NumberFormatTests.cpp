/*
 * Pins the text NumberFormat gives for doubles, floats, integers and composite strings, and the
 * values RoundToEven returns. Most tests walk a table and append the row's value, spec or format
 * text to the failure message, so a broken row names itself. Two rounding rules are kept apart:
 * ToString sends exact ties away from zero, while RoundToEven sends them to the even neighbour.
 */
#include "toolkit/helpers/NumberFormat.h"

#include "engine/core/Console.h"

#include <gtest/gtest.h>

using TamselExtra::NumberFormat;

TEST(HelpersNumberFormat, DoubleFormats)
{
    // Rounding looks at the binary value, not at the literal. 0.125 is exact, so F2 meets a true
    // tie and gives 0.13, but 1.005 is stored slightly below itself and gives 1.00. In 999.95 the
    // carry creates a new digit, and with it a group separator.
    const struct
    {
        double value;
        const char* spec;
        const char* expected;
    } rows[] = {
        {1.5, "", "1.5"},
        {2.0, "F2", "2.00"},
        {2.345, "F2", "2.35"},
        {1.005, "F2", "1.00"},
        {0.125, "F2", "0.13"},
        {-0.125, "F2", "-0.13"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {1234567.891, "N2", "1,234,567.89"},
        {999.95, "N1", "1,000.0"},
        {12.0, "F", "12.00"},
        {1.25, "0.#", "1.3"},
        {1.04, "0.#", "1"},
        {-0.04, "0.#", "0"},
        {0.5, "#.##", ".5"},
        {5.0, "00", "05"},
        {123.0, "00", "123"},
        {3.14159, "0.###", "3.142"},
        {1234.5, "#,0.0", "1,234.5"},
        {0.256, "0%", "26%"},
        {7.0, "'n='0", "n=7"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NumberFormat::ToString(row.value, row.spec), row.expected) << row.value << " " << row.spec;
}

TEST(HelpersNumberFormat, FloatsRoundTheirOwnValue)
{
    // 0.1f is slightly above 0.1 , 2.675f and 0.35f slightly below theirs: the exact value decides.
    EXPECT_EQ(NumberFormat::ToString(0.1f, ""), "0.1");
    EXPECT_EQ(NumberFormat::ToString(2.675f, "F2"), "2.67");
    EXPECT_EQ(NumberFormat::ToString(0.35f, "F1"), "0.3");
}

TEST(HelpersNumberFormat, IntegerFormats)
{
    // The count in D3 covers digits only, so -5 becomes -005 with the sign outside the padding.
    const struct
    {
        long long value;
        const char* spec;
        const char* expected;
    } rows[] = {{5, "00", "05"},  {5, "D3", "005"}, {-5, "D3", "-005"}, {1234567, "N0", "1,234,567"},
                {7, "F1", "7.0"}, {42, "", "42"}};
    for (const auto& row : rows)
        EXPECT_EQ(NumberFormat::ToString(row.value, row.spec), row.expected) << row.value << " " << row.spec;
}

TEST(HelpersNumberFormat, RoundToEvenScalesFirst)
{
    // With two decimals 0.125 becomes 12.5, a tie that goes to 12 and back to 0.12. A negative
    // count does not round to tens, which would turn 3.0 into 0.
    const struct
    {
        double value;
        int decimals;
        double expected;
    } rows[] = {{1.5, 0, 2.0},       {2.5, 0, 2.0},    {-2.5, 0, -2.0},
                {1.234567, 2, 1.23}, {0.125, 2, 0.12}, {3.0, -1, 3.0}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(NumberFormat::RoundToEven(row.value, row.decimals), row.expected) << row.value;
}

TEST(HelpersNumberFormat, CompositeFormat)
{
    EXPECT_EQ(NumberFormat::Format("{0:f2} - {1:f2}", {1.0f, 2.5f}), "1.00 - 2.50");
    // The first two braces make one literal brace, {0} is then replaced, and the last two close
    // the literal pair.
    EXPECT_EQ(NumberFormat::Format("{{{0}}}", {"a"}), "{a}");
    EXPECT_EQ(NumberFormat::Format("[{0,4}|{1,-3}]", {7, "x"}), "[   7|x  ]");
}

TEST(HelpersNumberFormat, StrayBracesAreLoggedNotEscaped)
{
    // Only one argument is passed, so {5} is out of range; like the other rows it comes back
    // unchanged.
    const struct
    {
        const char* format;
        const char* expected;
    } rows[] = {{"a}b", "a}b"}, {"a{b", "a{b"}, {"{5}", "{5}"}, {"{x}", "{x}"}};
    for (const auto& row : rows)
    {
        // A new capture for each row keeps an error logged by an earlier row from satisfying this
        // one.
        engine::ConsoleCapture capture;
        EXPECT_EQ(NumberFormat::Format(row.format, {1}), row.expected) << row.format;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "malformed format text")) << row.format;
    }
}
