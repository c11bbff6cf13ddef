/*
 * Checks how a double becomes short text with a unit suffix, such as 1500 to 1.5k. The formatter
 * picks a unit from the table of the current style, divides by its power of ten and then rounds.
 * The style is static state chosen with SetUnit, so a test that needs another style sets it first
 * and the fixture puts the default back. Zero, non-finite values and values beyond the last named
 * unit take separate paths, which have their own tests.
 */
#include "core/format/UnitFormatter.h"
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
struct FormatCase
{
    double value;
    const char* expected;
};

// The destructor restores style number 2 (DuTr) even when an assertion ends the test early.
// Without it, the tests that rely on the default would depend on the order of execution.
class UnitFormatterTest : public ::testing::Test
{
  protected:
    ~UnitFormatterTest() override { UnitFormatter::SetUnit(2); }
};

// Returns the suffixes in table order, so an index into the result is also an index into
// Units(style).
std::vector<std::string> Names(UnitStyle style)
{
    std::vector<std::string> names;
    for (const Unit& unit : UnitFormatter::Units(style))
        names.push_back(unit.name);
    return names;
}

TEST_F(UnitFormatterTest, NamedSuffixStyleIsTheDefault)
{
    // For 999999 the unit is k, and 999.999 then rounds to 1000, so the text is 1000k and not 1m.
    // The last unit, Ce, stands for 1e66 and serves up to 999e66; 1e69 would be 1000Ce and is
    // written out undivided instead.
    const std::vector<FormatCase> cases = {
        {1500, "1.5k"},
        {1000000, "1m"},
        {999, "999"},
        {0, "0"},
        {-2500, "-2.5k"},
        {0.0004, "0"},
        {0.5, "0.5"},
        // The unit is chosen before rounding.
        {999.96, "1000"},
        {999999, "1000k"},
        // Halves round away from zero on the exact value: 1.25 is exact, 1.45 is stored as 1.4499...
        {1250, "1.3k"},
        {1450, "1.4k"},
        {-1250, "-1.3k"},
        {1e39, "1Du"},
        {-1e39, "-1Du"},
        {2.5e42, "2.5Tr"},
        {1e66, "1Ce"},
        {999e66, "999Ce"},
        {1e69, "1000000000000000072531436381529235126158374409646521955518210155479040(VeryBIG)"},
        {-1e69, "-1000000000000000072531436381529235126158374409646521955518210155479040(VeryBIG)"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(UnitFormatter::ToString(c.value), c.expected) << c.value;
    EXPECT_EQ(UnitFormatter::Style(), UnitStyle::DuTr);
}

TEST_F(UnitFormatterTest, EveryNamedSuffixStandsForItsPowerOfAThousand)
{
    const std::vector<std::string> expected = {"",   "k",  "m",  "b",  "t",  "q",  "Q",  "s",
                                               "S",  "o",  "n",  "d",  "u",  "Du", "Tr", "Qu",
                                               "Qi", "Sx", "Sp", "Oc", "No", "Vi", "Ce"};
    ASSERT_EQ(Names(UnitStyle::DuTr), expected);
    // Starts at 1 because entry 0 is the unit without a suffix. Entry i stands for 10^(3i): i = 1
    // gives 1k and i = 22 gives 1e66, 1Ce. Case matters in this table: q is 1e15 and Q is 1e18.
    for (size_t i = 1; i < expected.size(); ++i)
        EXPECT_EQ(UnitFormatter::ToString(std::pow(10.0, 3.0 * static_cast<double>(i))), "1" + expected[i])
            << i;
}

TEST_F(UnitFormatterTest, ValuesBeyondTheNamedTableAreVeryBigAndUndivided)
{
    for (double value : {1e69, 3.3e70, 1e100, std::numeric_limits<double>::max()})
    {
        const std::string text = UnitFormatter::ToString(value);
        EXPECT_EQ(UnitFormatter::FindUnit(value), UnitFormatter::Infinity()) << value;
        // 1e69 written out has 70 digits, so an undivided value is longer than 69 characters even
        // before its suffix. Stopping here also keeps the size() - 9 below from wrapping around.
        ASSERT_GT(text.size(), 69u) << value;
        EXPECT_EQ(text.substr(text.size() - 9), "(VeryBIG)") << value;
    }
}

TEST_F(UnitFormatterTest, NotFiniteValuesAndZeroNeverReachTheUnitTables)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int style : {0, 1, 2})
    {
        UnitFormatter::SetUnit(style);
        for (double value : {nan, inf, -inf})
        {
            // Non-finite values give the same text whatever the style or format.
            EXPECT_EQ(UnitFormatter::ToString(value), "Infinity or NaN") << style;
            EXPECT_EQ(UnitFormatter::ToString(value, "0.00"), "Infinity or NaN") << style;
            // Infinity() is the unit for finite values that are too large, so an actual infinity
            // maps to Zero() instead.
            EXPECT_EQ(UnitFormatter::FindUnit(value), UnitFormatter::Zero()) << style;
        }
        EXPECT_EQ(UnitFormatter::FindUnit(0.0), UnitFormatter::Zero()) << style;
        EXPECT_EQ(UnitFormatter::FindUnit(-0.0), UnitFormatter::Zero()) << style;
        EXPECT_EQ(UnitFormatter::ToString(0.0), "0") << style;
    }
}

TEST_F(UnitFormatterTest, LetterPairStyle)
{
    UnitFormatter::SetUnit(0);
    const std::vector<std::string> names = Names(UnitStyle::aabb);
    // Five entries ("", K, M, B, T) come before the letter pairs, so a pair sits at 5 + 26 * first
    // + second. That puts az at 30, ba at 31, ea at 5 + 4 * 26 = 109 and ek at 119.
    ASSERT_EQ(names.size(), 120u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
              (std::vector<std::string>{"", "K", "M", "B", "T", "aa", "ab"}));
    EXPECT_EQ(names[30], "az");
    EXPECT_EQ(names[31], "ba");
    EXPECT_EQ(names[109], "ea");
    EXPECT_EQ(names[119], "ek");
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(UnitFormatter::Units(UnitStyle::aabb)[i].exponent, static_cast<int>(3 * i)) << i;

    // 1e306 has index 306 / 3 = 102, and 102 - 5 = 97 = 3 * 26 + 19, which is dt. 1e308 falls in
    // the same unit as 100dt. A finite double cannot reach 1e309, so dt is the last pair a value
    // can get.
    const std::vector<FormatCase> cases = {
        {1500, "1.5K"}, {1e12, "1T"},   {1e15, "1aa"},    {2.5e18, "2.5ab"}, {1e90, "1az"},
        {1e93, "1ba"},  {1e306, "1dt"}, {1e308, "100dt"}, {-4e15, "-4aa"},   {999, "999"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(UnitFormatter::ToString(c.value), c.expected) << c.value;
}

TEST_F(UnitFormatterTest, ExponentStyle)
{
    UnitFormatter::SetUnit(1);
    const auto& units = UnitFormatter::Units(UnitStyle::e);
    // In both rows checked below the exponent is the index plus 10: 5 gives e15 and 303 gives
    // e313.
    ASSERT_EQ(units.size(), 304u);
    EXPECT_EQ(units[5], (Unit{15, "e15"}));
    EXPECT_EQ(units[303], (Unit{313, "e313"}));

    // Up to T the units are a thousand apart, so 1e14 is 100T. From 1e15 the exponent itself is
    // the unit, which leaves one digit before the point: 2.5e20 stays 2.5e20.
    const std::vector<FormatCase> cases = {
        {1500, "1.5K"},   {1e12, "1T"},       {1e14, "100T"}, {1e15, "1e15"}, {2.5e20, "2.5e20"},
        {1e308, "1e308"}, {-3e100, "-3e100"}, {0.5, "0.5"},   {1e-5, "0"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(UnitFormatter::ToString(c.value), c.expected) << c.value;
}

TEST_F(UnitFormatterTest, SetUnitSelectsByNumber)
{
    // Numbers without a style of their own, here 7 and -1, end up on DuTr.
    const std::vector<std::pair<int, UnitStyle>> cases = {{0, UnitStyle::aabb},
                                                          {1, UnitStyle::e},
                                                          {2, UnitStyle::DuTr},
                                                          {7, UnitStyle::DuTr},
                                                          {-1, UnitStyle::DuTr}};
    for (const auto& [number, style] : cases)
    {
        UnitFormatter::SetUnit(number);
        EXPECT_EQ(UnitFormatter::Style(), style) << number;
    }
}

TEST_F(UnitFormatterTest, GivenFormatAndUnit)
{
    EXPECT_EQ(UnitFormatter::ToString(1500, "0.00"), "1.50k");
    EXPECT_EQ(UnitFormatter::ToString(1234567, "0"), "1m");
    // A given unit replaces the lookup: exponent 0 leaves 1500 undivided, and exponent 3 in the
    // next line divides by 1000. The name is appended as it stands, so " coins" has to bring its
    // own space.
    EXPECT_EQ(UnitFormatter::ToString(1500, Unit{0, ""}, "0.#"), "1500");
    EXPECT_EQ(UnitFormatter::ToString(2500, Unit{3, " coins"}, "0.#"), "2.5 coins");
}

// Upper-casing loses the difference between suffixes such as q and Q, so this form is for display
// and cannot be read back into a value.
TEST_F(UnitFormatterTest, UpperCaseMoneyForm)
{
    // The coin counter and the shop prices upper-case the default text.
    const std::vector<FormatCase> cases = {{1500, "1.5K"}, {999, "999"},  {2.5e6, "2.5M"},
                                           {7e39, "7DU"},  {1e66, "1CE"}, {-2500, "-2.5K"}};
    for (const FormatCase& c : cases)
        EXPECT_EQ(engine::ToUpperAscii(UnitFormatter::ToString(c.value, "0.#")), c.expected) << c.value;
    const std::string big = engine::ToUpperAscii(UnitFormatter::ToString(1e69, "0.#"));
    EXPECT_EQ(big.substr(big.size() - 9), "(VERYBIG)");
}
} // namespace
