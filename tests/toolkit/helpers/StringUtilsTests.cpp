/*
 * Pins the number and text helpers with tables of inputs and exact results. The two ShortFormat
 * overloads are tested apart because they shorten differently: the double one rounds the scaled
 * number, the BigInteger one cuts it off. Both choose a suffix by powers of a thousand and place
 * number and suffix through a format string. The exact strings are the contract, so a change in
 * rounding or wording shows up here.
 */
#include "toolkit/helpers/StringUtils.h"

#include "toolkit/helpers/BigInteger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using TamselExtra::BigInteger;
using TamselExtra::StringUtils;

TEST(HelpersStringUtils, Ordinals)
{
    // Zero and negative numbers stay plain. The last two digits decide first: 111 and 1013 end in
    // 11 and 13 and take "th", while 122 ends in 22 and takes "nd".
    const struct
    {
        int input;
        const char* expected;
    } rows[] = {{0, "0"},       {-3, "-3"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},
                {4, "4th"},     {11, "11th"},   {12, "12th"},   {13, "13th"},   {21, "21st"},
                {101, "101st"}, {111, "111th"}, {112, "112th"}, {122, "122nd"}, {1013, "1013th"}};
    for (const auto& row : rows)
        EXPECT_EQ(StringUtils::ToOrdinals(row.input), row.expected) << row.input;
}

TEST(HelpersStringUtils, RomanNumerals)
{
    // Covers the subtractive pairs: 1994 splits into M, CM, XC and IV.
    const struct
    {
        int input;
        const char* expected;
    } rows[] = {{0, ""},    {1, "I"},   {4, "IV"},   {9, "IX"},         {14, "XIV"},
                {40, "XL"}, {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
    for (const auto& row : rows)
        EXPECT_EQ(StringUtils::ToRoman(row.input), row.expected) << row.input;
}

TEST(HelpersStringUtils, RomanNumeralsOutOfRangeFail)
{
    for (int input : {4000, -1, 100000})
    {
        try
        {
            StringUtils::ToRoman(input);
            // Reached only when no exception was thrown, which makes the missing exception a
            // failure.
            ADD_FAILURE() << input;
        }
        catch (const std::out_of_range& e)
        {
            // The message is compared letter by letter, so its spelling is part of the tested
            // behaviour.
            EXPECT_STREQ(e.what(), "insert value betwheen 1 and 3999");
        }
    }
}

TEST(HelpersStringUtils, LevenshteinDistance)
{
    // Counts single insertions, deletions and substitutions: "flaw" becomes "lawn" by dropping the
    // f and adding an n, which is 2. Case matters, so "abc" and "ABC" are 3 apart.
    const struct
    {
        const char* source;
        const char* target;
        int expected;
    } rows[] = {
        {"flaw", "lawn", 2},
        {"", "abc", 3},
        {"abc", "", 3},
        {"", "", 0},
        {"kitten", "sitting", 3},
        {"same", "same", 0},
        {"abc", "ABC", 3},
        // One UTF-16 unit each for e-acute, two for an emoji (a surrogate pair).
        {"caf\xC3\xA9", "cafe", 1},
        {"\xF0\x9F\x98\x80", "", 2},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringUtils::LevenshteinDistance(row.source, row.target), row.expected)
            << row.source << " / " << row.target;
}

TEST(HelpersStringUtils, FastHashIsSha256Hex)
{
    // Both functions must give the same lower-case hex digest. The 56-byte input leaves no room in
    // its 64-byte block for the padding bit and the length, so it exercises a second block.
    const struct
    {
        const char* input;
        const char* expected;
    } rows[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"The quick brown fox jumps over the lazy dog",
         "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(StringUtils::FastHash(row.input), row.expected) << row.input;
        EXPECT_EQ(StringUtils::_HashSHA256(row.input), row.expected) << row.input;
    }
}

TEST(HelpersStringUtils, ShortSuffixLetters)
{
    // After the four fixed letters come a to z for 5 to 30, then pairs: 31 is "aa", 56 is "az" and
    // 57 moves on to "ba".
    const struct
    {
        int k;
        const char* expected;
    } rows[] = {{0, ""},   {1, "K"},   {2, "M"},   {3, "B"},   {4, "T"},  {5, "a"},
                {30, "z"}, {31, "aa"}, {32, "ab"}, {56, "az"}, {57, "ba"}};
    for (const auto& row : rows)
        EXPECT_EQ(StringUtils::ShortSuffix(row.k), row.expected) << row.k;
}

TEST(HelpersStringUtils, ShortFormatDouble)
{
    // Halves round to even, so 1.5 and 2.5 thousand both give "2K". The suffix is chosen before
    // rounding, which is why 999999 prints as "1000K" and not as "1M".
    const struct
    {
        double input;
        int decimals;
        const char* expected;
    } rows[] = {
        {0.0, 0, "0"},       {999.4, 0, "999"},         {1500.0, 0, "2K"},      {2500.0, 0, "2K"},
        {1500.0, 1, "1.5K"}, {-1234567.0, 2, "-1.23M"}, {999999.0, 0, "1000K"}, {1e15, 0, "1a"},
        {1e12, 0, "1T"},     {-999.0, 0, "-999"},       {1234.5, 3, "1.234K"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StringUtils::ShortFormat(row.input, row.decimals), row.expected) << row.input;
    EXPECT_EQ(StringUtils::ShortFormat(std::numeric_limits<double>::quiet_NaN()), "NaN");
    // Infinity is returned bare: neither the "x" nor the placeholders of the format are used.
    EXPECT_EQ(StringUtils::ShortFormat(std::numeric_limits<double>::infinity(), 0, "x{0}{1}"), "Infinity");
}

TEST(HelpersStringUtils, ShortFormatHonoursTheFormat)
{
    EXPECT_EQ(StringUtils::ShortFormat(1500.0, 1, "{0} {1}"), "1.5 K");
    // A number format inside the placeholder keeps trailing zeros: 1.50, where a plain {0} gives
    // 1.5.
    EXPECT_EQ(StringUtils::ShortFormat(1500.0, 2, "{0:0.00}{1}"), "1.50K");
    EXPECT_EQ(StringUtils::ShortFormat(BigInteger(1500), 1, "[{1}|{0}]"), "[K|1.5]");
}

TEST(HelpersStringUtils, ShortFormatBigInteger)
{
    // Digits are cut, not rounded: 1999 is 1.999 thousand and gives "1.99K". The 39-digit value is
    // 123 followed by twelve groups of three, and the twelfth suffix is "h".
    const struct
    {
        const char* input;
        int decimals;
        const char* expected;
    } rows[] = {
        {"1999", 2, "1.99K"},      {"2000", 2, "2K"},
        {"-1500", 1, "-1.5K"},     {"1050", 2, "1.05K"},
        {"999", 2, "999"},         {"0", 2, "0"},
        {"1500", 0, "1K"},         {"1000000000000000", 0, "1a"},
        {"1234567", 4, "1.2345M"}, {"123456789012345678901234567890123456789", 1, "123.4h"},
    };
    for (const auto& row : rows)
    {
        BigInteger value;
        // A failed parse ends the test here, so no row is judged on an unparsed value.
        ASSERT_TRUE(BigInteger::TryParse(row.input, value));
        EXPECT_EQ(StringUtils::ShortFormat(value, row.decimals), row.expected) << row.input;
    }
}
