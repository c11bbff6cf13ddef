/*
 * Checks a configurable progression that starts at a value and adds, multiplies or raises to a
 * power for step n, with optional clamping. The same configuration is evaluated as a float and as
 * a big integer, and is also printed as a formula. The two numeric forms follow different rounding
 * paths, so the tables list both results side by side.
 */
#include "toolkit/helpers/IncrementValue.h"

#include <gtest/gtest.h>

#include <stdexcept>

using TamselExtra::BigInteger;
using TamselExtra::IncrementValue;
using TamselExtra::RangeFloat;
using Type = IncrementValue::Type;
using Clamp = IncrementValue::ClampType;

namespace
{

// An omitted range is harmless while the clamp is None, which is why both have defaults.
IncrementValue Make(Type type, float start, float delta, Clamp clamp = Clamp::None, RangeFloat range = {})
{
    IncrementValue value;
    value.type = type;
    value.start = start;
    value.delta = delta;
    value.clampType = clamp;
    value.range = range;
    return value;
}

} // namespace

TEST(HelpersIncrementValue, FloatAndBigForms)
{
    // The big form is not simply the float result cut off: 10 with delta -0.5 at step 3 gives 8.5
    // and 9. Power uses a whole base, so 2.5 squared is 6.25 as a float but 2 * 2 = 4 as a big
    // integer. A negative step continues backwards in the float form, while the big form stays at
    // the start. The two bounds may come in either order, the larger acting as the maximum. An
    // unknown type gives the start as a float and 0 as a big integer.
    const struct
    {
        IncrementValue value;
        int n;
        float expectedFloat;
        const char* expectedBig;
    } rows[] = {
        {Make(Type::Add, 0.5f, 0.3f), 2, 1.1f, "1"},
        {Make(Type::Add, 10, -0.5f), 3, 8.5f, "9"},
        {Make(Type::Add, 3, 2), 0, 3, "3"},
        {Make(Type::Add, 3, 2), -4, -5, "3"},
        {Make(Type::Add, 0, 0.25f), 8, 2, "2"},
        {Make(Type::Mult, 10, 2), 3, 80, "80"},
        {Make(Type::Mult, 1.5f, 2), 4, 24, "24"},
        {Make(Type::Mult, 3, 0.5f), 1, 1.5f, "1"},
        {Make(Type::Mult, -3, 2), 2, -12, "-12"},
        {Make(Type::Pow, 2, 1), 10, 1024, "1024"},
        {Make(Type::Pow, 3, 0.5f), 4, 9, "9"},
        {Make(Type::Pow, 2.5f, 1), 2, 6.25f, "4"},
        {Make(Type::Add, 0, 5, Clamp::Max, {0, 12}), 3, 12, "12"},
        {Make(Type::Add, 0, -5, Clamp::Min, {-7.5f, 12}), 3, -7.5f, "-7"},
        {Make(Type::Add, 0, 5, Clamp::Both, {12.5f, 2}), 0, 2, "2"},
        {Make(Type::Add, 0, 5, Clamp::Both, {12.5f, 2}), 5, 12.5f, "12"},
        {Make(static_cast<Type>(9), 4, 2), 3, 4, "0"},
    };
    for (const auto& row : rows)
    {
        EXPECT_FLOAT_EQ(row.value.GetValue(row.n), row.expectedFloat)
            << row.value.GetFormula() << " n=" << row.n;
        EXPECT_EQ(row.value.GetValueBigInt(row.n).ToString(), row.expectedBig)
            << row.value.GetFormula() << " n=" << row.n;
    }
}

TEST(HelpersIncrementValue, BigFormGrowsPastFloats)
{
    // Power is computed in whole big integers and may exceed the decimal range. Multiplication
    // goes through the 96-bit decimal, so 10^20 below fits, while 2^100 is refused in the next
    // test.
    EXPECT_EQ(Make(Type::Pow, 2, 1).GetValueBigInt(100).ToString(), "1267650600228229401496703205376");
    EXPECT_EQ(Make(Type::Mult, 1, 10).GetValueBigInt(20).ToString(), "100000000000000000000");
}

TEST(HelpersIncrementValue, BigFormFailures)
{
    // The exponent is delta * n = -3, and a negative power has no integer result.
    EXPECT_THROW(Make(Type::Pow, 2, -1).GetValueBigInt(3), std::out_of_range);
    // 2^100 does not fit the 96-bit decimal.
    EXPECT_THROW(Make(Type::Mult, 1, 2).GetValueBigInt(100), std::overflow_error);
    // An exponent beyond the int range is rejected rather than converted arbitrarily.
    EXPECT_THROW(Make(Type::Pow, 2, 1e10f).GetValueBigInt(1), std::out_of_range);
}

TEST(HelpersIncrementValue, Formula)
{
    // A negative delta is printed as a minus and its absolute value; zero also takes the minus.
    // The trailing spaces belong to the expected text. With a clamp the smaller bound appears on
    // the left, whatever order the range was given in.
    const struct
    {
        IncrementValue value;
        const char* expected;
    } rows[] = {
        {Make(Type::Add, 1.5f, 2), "f(x) = 1.5 + 2*x "},
        {Make(Type::Add, 1, -0.5f), "f(x) = 1 - 0.5*x "},
        {Make(Type::Add, 1, 0), "f(x) = 1 - 0*x "},
        {Make(Type::Mult, 10, 1.1f), "f(x) = 10 * 1.1^x "},
        {Make(Type::Pow, 2, 3), "f(x) = 2 ^ (3*x) "},
        {Make(static_cast<Type>(7), 2, 3), "f(x) = 2   "},
        {Make(Type::Add, 0, 1, Clamp::Min, {5, 1}), "f(x) = 0 + 1*x  , 1 <= f(x)"},
        {Make(Type::Add, 0, 1, Clamp::Max, {5, 1}), "f(x) = 0 + 1*x  , f(x) <= 5"},
        {Make(Type::Add, 0, 1, Clamp::Both, {5, 1}), "f(x) = 0 + 1*x  , 1 <= f(x) <= 5"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.value.GetFormula(), row.expected);
}
