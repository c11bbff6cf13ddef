#pragma once

#include "toolkit/helpers/BigInteger.h"
#include "toolkit/helpers/RangeFloat.h"

#include <cstdint>
#include <string>

namespace TamselExtra
{

/// A value that grows with a step number n: start + delta n, start delta^n or start^(delta n),
/// optionally bounded by a range; with a float form and an exact big-integer form.
class IncrementValue
{
  public:
    enum class Type
    {
        Add = 0,
        Mult = 1,
        Pow = 2
    };

    enum class ClampType
    {
        None = 0,
        Min = 1,
        Max = 2,
        Both = 3
    };

    Type type = Type::Add;
    /// The value at n = 0 (the base for Pow).
    float start = 0.0f;
    /// Added per step, multiplied per step, or multiplied into the exponent.
    float delta = 0.0f;
    ClampType clampType = ClampType::None;
    /// The bounds clampType uses.
    RangeFloat range;

    /// The value at step n, in floats.
    float GetValue(int n) const;
    /// The value at step n as a big integer. Throws std::out_of_range for a negative Pow exponent and
    /// std::overflow_error when the Mult factor exceeds the decimal range. Add walks n steps one by one.
    BigInteger GetValueBigInt(int64_t n) const;
    /// val bounded as clampType says.
    float ClampValue(float val) const;
    /// val bounded as clampType says, the bounds cut to integers.
    BigInteger ClampValue(const BigInteger& val) const;
    /// "f(x) = start op delta..., bounds" for display.
    std::string GetFormula() const;
};

} // namespace TamselExtra
