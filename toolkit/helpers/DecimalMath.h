#pragma once

#include "toolkit/geometry/Decimal.h"

#include <string>

namespace TamselExtra
{

class BigInteger;

/// Arithmetic on the 96-bit Decimal that rounds as the runtime's decimal type does: conversions keep
/// 15 (double) or 7 (float) significant digits, products round halves to even to fit 96 bits and a
/// scale of at most 28, and anything too large throws std::overflow_error.
class DecimalMath
{
  public:
    DecimalMath() = delete;

    /// The double kept to 15 significant digits, trailing zeros dropped; throws std::overflow_error
    /// for NaN, an infinity or a magnitude of 2^96 or more. Magnitudes far below 1e-28 become 0.
    static Decimal FromDouble(double value);
    /// The float kept to 7 significant digits, otherwise as FromDouble.
    static Decimal FromFloat(float value);
    /// The product, rounded to fit; throws std::overflow_error when its integer part needs over 96 bits.
    static Decimal Multiply(const Decimal& a, const Decimal& b);
    /// The mantissa with the sign applied (value = SignedMantissa / 10^Scale).
    static BigInteger SignedMantissa(const Decimal& d);
    /// The value with its fraction cut toward zero.
    static BigInteger Truncate(const Decimal& d);
    /// Invariant text showing every digit of the scale ("-12.50").
    static std::string ToString(const Decimal& d);
};

} // namespace TamselExtra
