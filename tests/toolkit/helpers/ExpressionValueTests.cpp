#include "toolkit/helpers/ExpressionValue.h"

#include <gtest/gtest.h>

#include <cmath>

using TamselExtra::ExpressionValue;

TEST(HelpersExpressionValue, Values)
{
    const struct
    {
        const char* expression;
        float x;
        float expected;
    } rows[] = {
        {"2*x+1", 3, 7},
        {"x*x", -1.5f, 2.25f},
        {"x^2", 4, 16},
        {"(x+1)/2", 0.5f, 0.75f},
        {"10", 99, 10},
        {"x/0.5", 1e20f, 2e20f},
        {"sqrt(x)", 16, 4},
        {"", 3, 0},
        // Every x is replaced, so exp(x) reaches the parser as e3p(3) and is rejected.
        {"exp(x)", 3, 0},
        {"2*", 1, 0},
        {"x+", 1, 0},
        {"y+1", 1, 0},
        // A negative x is a number in parentheses: its powers keep their sign rules.
        {"x^2", -2, 4},
        {"x^3", -2, -8},
        {"2-x", -1, 3},
        {"x*x", -0.0f, 0},
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(ExpressionValue::GetValue(row.expression, row.x), row.expected) << row.expression;
}

TEST(HelpersExpressionValue, NonFiniteTextsStillParse)
{
    EXPECT_EQ(ExpressionValue::GetValue("x", INFINITY), INFINITY);
    EXPECT_EQ(ExpressionValue::GetValue("x*2", -INFINITY), -INFINITY);
    EXPECT_TRUE(std::isnan(ExpressionValue::GetValue("x+1", NAN)));
}

TEST(HelpersExpressionValue, MemberUsesItsExpression)
{
    ExpressionValue value;
    value.expression = "x*3";
    EXPECT_FLOAT_EQ(value.GetValue(2), 6);
}
