/*
 * Checks two small condition types: a comparison of two numbers with a selectable operator, and a
 * boolean combined from votes that are keyed by the address of their owner. The combined one
 * answers with its default until a vote arrives, then follows its AND or OR rule, and notifies
 * subscribers only when the combined result changes.
 */
#include "toolkit/helpers/CombinedCondition.h"
#include "toolkit/helpers/NumericComparison.h"

#include <gtest/gtest.h>

using TamselExtra::CombinedCondition;
using TamselExtra::NumericComparison;
using TamselExtra::NumericComparisonStatic;
using Comp = NumericComparison::ComparisionType;

TEST(HelpersNumericComparison, CompareAndOperatorText)
{
    // The right operand stays at 2 while the left one takes 1, 2 and 3, which gives the less,
    // equal and greater columns. An operator outside the enum is false in all three cases and
    // prints "_?_".
    const struct
    {
        Comp comp;
        bool less, equal, greater;
        const char* text;
    } rows[] = {
        {Comp::Equal, false, true, false, "="},
        {Comp::NotEqual, true, false, true, "!="},
        {Comp::Greater, false, false, true, ">"},
        {Comp::GEqual, false, true, true, ">="},
        {Comp::Less, true, false, false, "<"},
        {Comp::LEqual, true, true, false, "<="},
        {static_cast<Comp>(42), false, false, false, "_?_"},
    };
    for (const auto& row : rows)
    {
        NumericComparison c;
        c.comp = row.comp;
        c.b = 2;
        c.a = 1;
        EXPECT_EQ(c.Compare(), row.less) << row.text;
        c.a = 2;
        EXPECT_EQ(c.IsTrue(), row.equal) << row.text;
        c.a = 3;
        EXPECT_EQ(c.Compare(), row.greater) << row.text;
        EXPECT_EQ(NumericComparisonStatic::OperatorString(row.comp), row.text);
    }
}

TEST(HelpersCombinedCondition, DefaultUntilSomebodyVotes)
{
    EXPECT_FALSE(CombinedCondition()._GetValue());
    CombinedCondition condition(true);
    EXPECT_TRUE(condition);
    EXPECT_TRUE(condition.defaultValue());
    int owner = 0;
    // An owner that has not voted reads as false, even though the combined value is still the
    // default true.
    EXPECT_FALSE(condition.Get(&owner));
    condition.Set(&owner, false);
    EXPECT_FALSE(condition);
}

TEST(HelpersCombinedCondition, AndOrAndNotifications)
{
    int a = 0;
    int b = 0;
    CombinedCondition andCondition;
    andCondition.type = CombinedCondition::Type::AND;
    CombinedCondition orCondition;
    orCondition.type = CombinedCondition::Type::OR;
    // Both conditions receive the same votes, so the differing results below come from the type
    // alone.
    for (CombinedCondition* c : {&andCondition, &orCondition})
    {
        c->Set(&a, true);
        c->Set(&b, false);
    }
    EXPECT_FALSE(andCondition);
    EXPECT_TRUE(orCondition);
    EXPECT_TRUE(andCondition.Get(&a));
    EXPECT_FALSE(andCondition.Get(&b));

    int raised = 0;
    andCondition.onValueChanged.Subscribe([&] { ++raised; });
    andCondition.Set(&b, true);
    EXPECT_TRUE(andCondition);
    EXPECT_EQ(raised, 1);
    // Repeating a vote leaves the combined value as it was, so nothing is raised.
    andCondition.Set(&b, true);
    EXPECT_EQ(raised, 1);
    // Two votes flip in this call, yet subscribers hear of it once.
    andCondition.SetAll(false);
    EXPECT_FALSE(andCondition);
    EXPECT_EQ(raised, 2);
    andCondition.SetAll(false);
    EXPECT_EQ(raised, 2);
}

TEST(HelpersCombinedCondition, UnknownTypeIsTrueOnceVoted)
{
    int a = 0;
    CombinedCondition condition;
    condition.type = static_cast<CombinedCondition::Type>(5);
    // With a type that is neither AND nor OR, the result is true even though the only vote is
    // false.
    condition.Set(&a, false);
    EXPECT_TRUE(condition);
}
