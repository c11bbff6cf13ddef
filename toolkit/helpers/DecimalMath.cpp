#include "toolkit/helpers/DecimalMath.h"

#include "toolkit/helpers/BigInteger.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace TamselExtra
{

namespace
{

constexpr int MaxScale = 28;

[[noreturn]] void ThrowOverflow()
{
    throw std::overflow_error("Value was either too large or too small for a Decimal.");
}

const BigInteger& WordShift()
{
    static const BigInteger shift(1LL << 32);
    return shift;
}

const BigInteger& MantissaLimit()
{
    static const BigInteger limit = BigInteger::Pow(BigInteger(2), 96);
    return limit;
}

BigInteger Magnitude(const Decimal& d)
{
    const auto bits = d.GetBits();
    const auto word = [&](int i)
    { return BigInteger(static_cast<long long>(static_cast<uint32_t>(bits[i]))); };
    return (word(2) * WordShift() + word(1)) * WordShift() + word(0);
}

// value / 10^places rounded with halves to the even neighbour; value is not negative.
BigInteger DivideRoundEven(const BigInteger& value, int places)
{
    if (places <= 0)
        return value;
    const BigInteger divisor = BigInteger::PowerOfTen(places);
    BigInteger remainder;
    BigInteger quotient = BigInteger::DivRem(value, divisor, remainder);
    const int half = BigInteger::Compare(remainder * BigInteger(2), divisor);
    if (half > 0 || (half == 0 && (quotient % BigInteger(2)).Sign() != 0))
        quotient += BigInteger(1);
    return quotient;
}

// Rounds once, on the exact value, to the fewest dropped digits that make scale and mantissa fit.
Decimal Build(const BigInteger& magnitude, int scale, bool negative, bool stripZeros)
{
    int drop = scale > MaxScale ? scale - MaxScale : 0;
    BigInteger m = DivideRoundEven(magnitude, drop);
    while (m >= MantissaLimit())
    {
        ++drop;
        if (drop > scale)
            ThrowOverflow();
        m = DivideRoundEven(magnitude, drop);
    }
    scale -= drop;
    if (stripZeros)
    {
        const BigInteger ten(10);
        while (scale > 0 && (m % ten).IsZero() && !m.IsZero())
        {
            m = m / ten;
            --scale;
        }
        if (m.IsZero())
            scale = 0;
    }
    BigInteger word;
    const BigInteger upper = BigInteger::DivRem(m, WordShift(), word);
    const uint32_t low = static_cast<uint32_t>(word.ToInt64());
    const BigInteger high = BigInteger::DivRem(upper, WordShift(), word);
    const uint32_t middle = static_cast<uint32_t>(word.ToInt64());
    return Decimal(low, middle, static_cast<uint32_t>(high.ToInt64()), negative && !m.IsZero(),
                   static_cast<uint8_t>(scale));
}

// "[-]d.ddde[+-]xx" as printed by printf, which rounds the exact binary value to those digits.
Decimal FromScientific(const char* text)
{
    const bool negative = text[0] == '-';
    const char* p = negative ? text + 1 : text;
    std::string digits;
    while (*p != '\0' && *p != 'e')
    {
        if (*p != '.')
            digits += *p;
        ++p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    BigInteger magnitude;
    BigInteger::TryParse(digits, magnitude);
    int scale = static_cast<int>(digits.size()) - 1 - exponent;
    if (scale > MaxScale + static_cast<int>(digits.size()))
        return Decimal();
    if (scale < 0)
    {
        magnitude *= BigInteger::PowerOfTen(-scale);
        scale = 0;
    }
    return Build(magnitude, scale, negative, true);
}

} // namespace

Decimal DecimalMath::FromDouble(double value)
{
    if (!std::isfinite(value))
        ThrowOverflow();
    if (value == 0.0)
        return Decimal();
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", value);
    return FromScientific(text);
}

Decimal DecimalMath::FromFloat(float value)
{
    if (!std::isfinite(value))
        ThrowOverflow();
    if (value == 0.0f)
        return Decimal();
    char text[64];
    std::snprintf(text, sizeof text, "%.6e", static_cast<double>(value));
    return FromScientific(text);
}

Decimal DecimalMath::Multiply(const Decimal& a, const Decimal& b)
{
    return Build(Magnitude(a) * Magnitude(b), a.Scale() + b.Scale(), a.IsNegative() != b.IsNegative(), false);
}

BigInteger DecimalMath::SignedMantissa(const Decimal& d)
{
    const BigInteger m = Magnitude(d);
    return d.IsNegative() ? -m : m;
}

BigInteger DecimalMath::Truncate(const Decimal& d)
{
    return SignedMantissa(d) / BigInteger::PowerOfTen(d.Scale());
}

std::string DecimalMath::ToString(const Decimal& d)
{
    std::string digits = Magnitude(d).ToString();
    const size_t scale = d.Scale();
    if (scale > 0)
    {
        if (digits.size() <= scale)
            digits.insert(0, scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    return d.IsNegative() ? "-" + digits : digits;
}

} // namespace TamselExtra
