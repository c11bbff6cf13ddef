/*
 * Evaluates a stored comparison of two floats and gives the symbol for each operator. Both
 * switches cover the same enum, so a new operator needs a case in each.
 */
#include "toolkit/helpers/NumericComparison.h"

namespace TamselExtra
{

bool NumericComparison::Compare() const
{
    // Values are compared exactly, without a tolerance. If either is NaN, NotEqual alone is true.
    // An enum value outside the list falls through to false.
    switch (comp)
    {
    case ComparisionType::Equal:
        return a == b;
    case ComparisionType::NotEqual:
        return a != b;
    case ComparisionType::Greater:
        return a > b;
    case ComparisionType::GEqual:
        return a >= b;
    case ComparisionType::Less:
        return a < b;
    case ComparisionType::LEqual:
        return a <= b;
    }
    return false;
}

std::string NumericComparisonStatic::OperatorString(NumericComparison::ComparisionType t)
{
    switch (t)
    {
    case NumericComparison::ComparisionType::Equal:
        return "=";
    case NumericComparison::ComparisionType::NotEqual:
        return "!=";
    case NumericComparison::ComparisionType::Greater:
        return ">";
    case NumericComparison::ComparisionType::GEqual:
        return ">=";
    case NumericComparison::ComparisionType::Less:
        return "<";
    case NumericComparison::ComparisionType::LEqual:
        return "<=";
    }
    return "_?_";
}

} // namespace TamselExtra
