#pragma once

#include <string>

namespace TamselExtra
{

/// A serializable comparison of two floats.
class NumericComparison
{
  public:
    enum class ComparisionType
    {
        Equal = 0,
        NotEqual = 1,
        Greater = 2,
        GEqual = 3,
        Less = 4,
        LEqual = 5
    };

    float a = 0.0f;
    float b = 0.0f;
    ComparisionType comp = ComparisionType::Equal;

    /// a comp b; false for an unknown comparison.
    bool Compare() const;
    /// Same as Compare().
    bool IsTrue() const { return Compare(); }
};

/// Texts of the comparison operators.
class NumericComparisonStatic
{
  public:
    NumericComparisonStatic() = delete;

    /// "=", "!=", ">", ">=", "<", "<="; "_?_" for an unknown comparison.
    static std::string OperatorString(NumericComparison::ComparisionType t);
};

} // namespace TamselExtra
