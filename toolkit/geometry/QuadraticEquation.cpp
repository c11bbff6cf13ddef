/*
 * Solves a quadratic for x, or for one coefficient given a root, with NaN meaning no answer.
 */
#include "toolkit/geometry/QuadraticEquation.h"

#include "engine/core/Text.h"

#include <cmath>
#include <limits>

namespace TamselExtra
{

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
}

float QuadraticEquation::FindX(bool neg) const
{
    // Without a square term the equation is linear, so neg has no effect.
    if (a == 0.0f)
        return b == 0.0f ? NaN : -c / b;
    const float disc = (-4.0f * a) * c + b * b;
    if (disc < 0.0f)
        return NaN;
    const float s = neg ? -1.0f : 1.0f;
    // For 1, -3, 2 disc is 1, giving 2, or 1 with neg. A negative a swaps which root is larger.
    return (-b + s * std::sqrt(disc)) / (a + a);
}

float QuadraticEquation::FindA(float b, float c, float x)
{
    if (x == 0.0f)
        return NaN;
    return -b / x - c / (x * x);
}

float QuadraticEquation::FindB(float a, float c, float x)
{
    if (x == 0.0f)
        return NaN;
    return -(c / x) - a * x;
}

std::string QuadraticEquation::ToString() const
{
    return engine::Format("f(x) = {0}x^2 + {1}x + {2}", a, b, c);
}

} // namespace TamselExtra
