#pragma once

#include <string>
#include <string_view>

namespace TamselExtra
{

/// A serializable arithmetic formula in the one variable "x".
class ExpressionValue
{
  public:
    /// The formula text, for example "2*x+1".
    std::string expression;

    /// The formula's value at x.
    float GetValue(float x) const { return GetValue(expression, x); }
    /// Every letter x of exp (also inside longer names) is replaced by x's text (in parentheses when
    /// negative) and the result
    /// evaluated; an empty or unparsable formula gives 0.
    static float GetValue(std::string_view exp, float x);
};

} // namespace TamselExtra
