/*
 * Draws, interpolates, clamps and prints an integer range; drawing and clamping use the sorted
 * ends, the rest keeps the order from a to b.
 */
#include "toolkit/helpers/RangeInteger.h"

#include "engine/core/Text.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"

#include <limits>

namespace TamselExtra
{

int RangeInteger::Rnd() const
{
    const int min = Min();
    const int max = Max();
    engine::Random& random = engine::Random::Shared();
    // The integer Range leaves out its upper bound, so 3 to 5 is drawn as Range(3, 6).
    if (max < std::numeric_limits<int>::max())
        return random.Range(min, max + 1);
    // max + 1 would overflow: draw one place lower and shift up instead.
    if (min > std::numeric_limits<int>::min())
        return random.Range(min - 1, max) + 1;
    return random.Range(min, max);
}

float RangeInteger::Lerp(float t) const
{
    const float fa = static_cast<float>(a);
    const float fb = static_cast<float>(b);
    // From 2 to 5 at t 0.25 the raw point 2.75 rounds to 3.
    return engine::math::Clamp(engine::math::Round(engine::math::Lerp(fa, fb, t)), fa, fb);
}

float RangeInteger::InverseLerp(float x) const
{
    return engine::math::InverseLerp(static_cast<float>(a), static_cast<float>(b), x);
}

float RangeInteger::Clamp(float x) const
{
    return engine::math::Clamp(x, static_cast<float>(Min()), static_cast<float>(Max()));
}

std::string RangeInteger::ToString() const
{
    return engine::Format("{0} - {1}", a, b);
}

} // namespace TamselExtra
