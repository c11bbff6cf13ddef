/*
 * Checks arbitrary-size integers and the 96-bit decimal helpers that build on them. Most tests are
 * tables: each row feeds one operation and its result is compared as text, since the values
 * outgrow the built-in integer types. The decimal half starts from doubles, goes through
 * multiplication and truncation, and ends at the raw bit layout, where the mantissa comes back as
 * a big integer. Failures are expected as exceptions, except in text parsing, which reports
 * through its return value.
 */
#include "toolkit/helpers/BigInteger.h"
#include "toolkit/helpers/DecimalMath.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using TamselExtra::BigInteger;
using TamselExtra::Decimal;
using TamselExtra::DecimalMath;

namespace
{
// A text that does not parse only records a failure and the test goes on with whatever value
// holds, so a bad literal shows up here first and then in later comparisons.
BigInteger Parse(const char* text)
{
    BigInteger value;
    EXPECT_TRUE(BigInteger::TryParse(text, value)) << text;
    return value;
}
} // namespace

TEST(HelpersBigInteger, DivisionTruncatesTowardZero)
{
    // The remainder takes the sign of the dividend, so that quotient * b + remainder gives a back:
    // for -7 and 2, -3 * 2 + -1 = -7, and for 7 and -2, -3 * -2 + 1 = 7.
    const struct
    {
        long long a, b, quotient, remainder;
    } rows[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {0, 5, 0, 0}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(BigInteger(row.a) / BigInteger(row.b), BigInteger(row.quotient));
        EXPECT_EQ(BigInteger(row.a) % BigInteger(row.b), BigInteger(row.remainder));
    }
    EXPECT_THROW(BigInteger(1) / BigInteger(0), std::domain_error);
    // A default-constructed value is zero, so this reaches the same zero-divisor rule as an
    // explicit 0.
    EXPECT_THROW(BigInteger(1) % BigInteger(), std::domain_error);
}

TEST(HelpersBigInteger, ArithmeticAndText)
{
    const BigInteger big = Parse("123456789012345678901234567890");
    EXPECT_EQ((big * big).ToString(), "15241578753238836750495351562536198787501905199875019052100");
    EXPECT_EQ((big - big).ToString(), "0");
    EXPECT_EQ((-big).ToString(), "-123456789012345678901234567890");
    EXPECT_EQ(BigInteger::Pow(BigInteger(-2), 3), BigInteger(-8));
    EXPECT_EQ(BigInteger::Pow(BigInteger(5), 0), BigInteger(1));
    // A negative exponent has no integer result, so it is refused rather than truncated to 0.
    EXPECT_THROW(BigInteger::Pow(BigInteger(2), -1), std::out_of_range);
    // The magnitude 2^63 is one more than the largest long long, so negating the input in its own
    // type would overflow. This row guards the conversion against that shortcut.
    EXPECT_EQ(BigInteger(std::numeric_limits<long long>::min()).ToString(), "-9223372036854775808");
    EXPECT_LT(BigInteger(-3), BigInteger(2));
    EXPECT_EQ(BigInteger::Abs(BigInteger(-3)), BigInteger(3));
    EXPECT_EQ(BigInteger(-3).Sign(), -1);
    EXPECT_TRUE(BigInteger().IsZero());
}

TEST(HelpersBigInteger, Parsing)
{
    // Surrounding spaces and a leading sign are accepted, and "-0" comes out as plain "0". A lone
    // sign, a fraction, trailing letters and a hex prefix are all refused.
    const struct
    {
        const char* text;
        bool ok;
        const char* value;
    } rows[] = {{" 42 ", true, "42"}, {"-0", true, "0"},  {"+17", true, "17"}, {"", false, ""},
                {"-", false, ""},     {"1.5", false, ""}, {"12a", false, ""},  {"0x10", false, ""}};
    for (const auto& row : rows)
    {
        // The 99 is a marker: a failed parse has to leave the caller's value as it was, so
        // rejected rows expect "99" afterwards.
        BigInteger value(99);
        EXPECT_EQ(BigInteger::TryParse(row.text, value), row.ok) << row.text;
        EXPECT_EQ(value.ToString(), row.ok ? row.value : "99") << row.text;
    }
}

TEST(HelpersBigInteger, FromAndToDouble)
{
    // The fraction is dropped toward zero, so -2.9 becomes -2 and not -3.
    const struct
    {
        double input;
        const char* expected;
    } rows[] = {{2.9, "2"}, {-2.9, "-2"}, {1e20, "100000000000000000000"}, {0.5, "0"}};
    for (const auto& row : rows)
        EXPECT_EQ(BigInteger::FromDouble(row.input).ToString(), row.expected);
    EXPECT_THROW(BigInteger::FromDouble(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
    EXPECT_THROW(BigInteger::FromDouble(std::numeric_limits<double>::infinity()), std::overflow_error);
    EXPECT_DOUBLE_EQ(Parse("123456789012345678901234567890").ToDouble(), 1.2345678901234568e29);
    EXPECT_TRUE(BigInteger(5).FitsInt64());
    // This is 2^63, exactly one above the largest signed 64-bit value, so it tests the edge of the
    // range.
    EXPECT_FALSE(Parse("9223372036854775808").FitsInt64());
}

TEST(HelpersDecimalMath, FromDoubleKeepsFifteenDigits)
{
    // Fifteen significant digits are kept, counted across the decimal point: 123456789.123456789
    // spends nine on the whole part and has six left, giving .123457 and scale 6. Trailing zeros
    // do not count toward the scale, and 1e-30 collapses to a plain 0 with scale 0.
    const struct
    {
        double input;
        const char* expected;
        int scale;
    } rows[] = {{0.1, "0.1", 1},
                {1.0, "1", 0},
                {-2.5, "-2.5", 1},
                {1.0 / 3.0, "0.333333333333333", 15},
                {1e20, "100000000000000000000", 0},
                {123456789.123456789, "123456789.123457", 6},
                {1e-30, "0", 0},
                {0.0, "0", 0}};
    for (const auto& row : rows)
    {
        const Decimal d = DecimalMath::FromDouble(row.input);
        EXPECT_EQ(DecimalMath::ToString(d), row.expected) << row.input;
        EXPECT_EQ(d.Scale(), row.scale) << row.input;
    }
    // Floats keep only seven digits. Widening 0.1f to double and using the fifteen-digit path
    // would expose its binary error instead of printing 0.1.
    EXPECT_EQ(DecimalMath::ToString(DecimalMath::FromFloat(0.1f)), "0.1");
    EXPECT_EQ(DecimalMath::ToString(DecimalMath::FromFloat(1.0f / 3.0f)), "0.3333333");
    // The largest 96-bit mantissa is about 7.9e28, so 1e29 cannot be stored even with scale 0.
    EXPECT_THROW(DecimalMath::FromDouble(1e29), std::overflow_error);
    EXPECT_THROW(DecimalMath::FromDouble(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
}

TEST(HelpersDecimalMath, MultiplyAndTruncate)
{
    const struct
    {
        double a, b;
        const char* product;
        const char* truncated;
    } rows[] = {{0.5, 3, "1.5", "1"},
                {-0.5, 3, "-1.5", "-1"},
                {1.1, 1.1, "1.21", "1"},
                {1e14, 1e14, "10000000000000000000000000000", "10000000000000000000000000000"}};
    for (const auto& row : rows)
    {
        const Decimal p =
            DecimalMath::Multiply(DecimalMath::FromDouble(row.a), DecimalMath::FromDouble(row.b));
        EXPECT_EQ(DecimalMath::ToString(p), row.product);
        EXPECT_EQ(DecimalMath::Truncate(p).ToString(), row.truncated);
    }
    // 1e30 is past the 96-bit limit, while the last table row, 1e28, still fits.
    EXPECT_THROW(DecimalMath::Multiply(DecimalMath::FromDouble(1e15), DecimalMath::FromDouble(1e15)),
                 std::overflow_error);
    // 28 decimals times 28 decimals rounds back to 28, halves to even.
    const Decimal tiny(5, 0, 0, false, 28);
    // 5e-28 times 0.1 is half a unit in the last place. The tie goes to the even neighbour 0, and
    // the text still shows all 28 decimals because the scale stays.
    EXPECT_EQ(DecimalMath::ToString(DecimalMath::Multiply(tiny, Decimal(1, 0, 0, false, 1))),
              "0.0000000000000000000000000000");
    // 15e-28 times 0.1 is 1.5 units, a tie between 1 and 2 that goes to the even 2.
    EXPECT_EQ(DecimalMath::ToString(
                  DecimalMath::Multiply(Decimal(15, 0, 0, false, 28), Decimal(1, 0, 0, false, 1))),
              "0.0000000000000000000000000002");
}

TEST(HelpersDecimalMath, BitsCarrySignAndScale)
{
    // -1.25 is stored as mantissa 125 with scale 2. The three low words hold the mantissa; the
    // last holds the scale from bit 16 up and the sign in bit 31, hence 0x80020000.
    const auto bits = DecimalMath::FromDouble(-1.25).GetBits();
    EXPECT_EQ(bits[0], 125);
    EXPECT_EQ(bits[1], 0);
    EXPECT_EQ(bits[2], 0);
    EXPECT_EQ(static_cast<uint32_t>(bits[3]), 0x80020000u);
    EXPECT_EQ(DecimalMath::SignedMantissa(DecimalMath::FromDouble(-1.25)), BigInteger(-125));
}
