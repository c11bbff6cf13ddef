/*
 * Sampling and clamping use the sorted ends, while interpolation and text keep the direction from
 * a to b.
 */
#include "toolkit/helpers/RangeFloat.h"

#include "engine/core/Text.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "toolkit/helpers/NumberFormat.h"

namespace TamselExtra
{

float RangeFloat::Rnd() const
{
    return engine::Random::Shared().Range(Min(), Max());
}

float RangeFloat::Lerp(float t) const
{
    return engine::math::Lerp(a, b, t);
}

float RangeFloat::InverseLerp(float x) const
{
    return engine::math::InverseLerp(a, b, x);
}

float RangeFloat::Clamp(float x) const
{
    return engine::math::Clamp(x, Min(), Max());
}

std::string RangeFloat::ToString(int decs) const
{
    // The doubled braces survive this first pass as single ones, so decs 2 yields "{0:f2} -
    // {1:f2}" for the second.
    const std::string format = engine::Format("{{0:f{0}}} - {{1:f{0}}}", decs);
    return NumberFormat::Format(format, {NumberFormat::Arg(a), NumberFormat::Arg(b)});
}

} // namespace TamselExtra
