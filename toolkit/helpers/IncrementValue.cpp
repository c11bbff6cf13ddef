#include "toolkit/helpers/IncrementValue.h"

#include "engine/core/Text.h"
#include "engine/math/MathUtil.h"
#include "toolkit/geometry/MathExtensions.h"
#include "toolkit/helpers/DecimalMath.h"

#include <cmath>
#include <limits>

namespace TamselExtra
{

namespace
{

// A float exponent outside the int range converts, as in the runtime, to the most negative int, which
// the power then rejects; that keeps the conversion defined.
int ExponentOf(float value)
{
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

float IncrementValue::GetValue(int n) const
{
    float value = start;
    switch (type)
    {
    case Type::Add:
        value = start + delta * static_cast<float>(n);
        break;
    case Type::Mult:
        value = start * std::pow(delta, static_cast<float>(n));
        break;
    case Type::Pow:
        value = std::pow(start, delta * static_cast<float>(n));
        break;
    }
    return ClampValue(value);
}

BigInteger IncrementValue::GetValueBigInt(int64_t n) const
{
    const BigInteger whole = BigInteger::FromDouble(start);
    const float fraction = start - std::floor(start);
    BigInteger value;
    switch (type)
    {
    case Type::Pow:
        value = BigInteger::Pow(whole, ExponentOf(delta * static_cast<float>(n)));
        break;
    case Type::Mult:
    {
        const Decimal m =
            DecimalMath::FromDouble(std::pow(static_cast<double>(delta), static_cast<double>(n)));
        const BigInteger wholePart = MathExtensions::Multiply(whole, m);
        const BigInteger fractionPart =
            DecimalMath::Truncate(DecimalMath::Multiply(DecimalMath::FromFloat(fraction), m));
        value = wholePart + fractionPart;
        break;
    }
    case Type::Add:
    {
        // Step by step on purpose: the float accumulator's rounding is part of the result.
        value = whole;
        float accumulator = fraction;
        for (int64_t i = 0; i < n; ++i)
        {
            accumulator += delta;
            if (accumulator >= 1.0f)
            {
                value += BigInteger::FromDouble(accumulator);
                accumulator -= std::floor(accumulator);
            }
        }
        // A negative accumulator never reaches 1 inside the loop; it is carried here.
        value += BigInteger::FromDouble(accumulator);
        break;
    }
    }
    return ClampValue(value);
}

float IncrementValue::ClampValue(float val) const
{
    switch (clampType)
    {
    case ClampType::Min:
        return std::max(val, range.Min());
    case ClampType::Max:
        return std::min(val, range.Max());
    case ClampType::Both:
        return engine::math::Clamp(val, range.Min(), range.Max());
    case ClampType::None:
        break;
    }
    return val;
}

BigInteger IncrementValue::ClampValue(const BigInteger& val) const
{
    switch (clampType)
    {
    case ClampType::Min:
        return BigInteger::Max(val, BigInteger::FromDouble(range.Min()));
    case ClampType::Max:
        return BigInteger::Min(val, BigInteger::FromDouble(range.Max()));
    case ClampType::Both:
        return BigInteger::Max(BigInteger::Min(val, BigInteger::FromDouble(range.Max())),
                               BigInteger::FromDouble(range.Min()));
    case ClampType::None:
        break;
    }
    return val;
}

std::string IncrementValue::GetFormula() const
{
    std::string op;
    std::string operand;
    switch (type)
    {
    case Type::Add:
        op = delta > 0.0f ? "+" : "-";
        operand = engine::ToText(std::fabs(delta)) + "*x";
        break;
    case Type::Mult:
        op = "*";
        operand = engine::ToText(delta) + "^x";
        break;
    case Type::Pow:
        op = "^";
        operand = "(" + engine::ToText(delta) + "*x)";
        break;
    }
    std::string bounds;
    if (clampType != ClampType::None)
    {
        bounds = " , ";
        if (clampType == ClampType::Min || clampType == ClampType::Both)
            bounds += engine::ToText(range.Min()) + " <= ";
        bounds += "f(x)";
        if (clampType == ClampType::Max || clampType == ClampType::Both)
            bounds += " <= " + engine::ToText(range.Max());
    }
    return engine::Format("{0} = {1} {2} {3} {4}", "f(x)", engine::ToText(start), op, operand, bounds);
}

} // namespace TamselExtra
