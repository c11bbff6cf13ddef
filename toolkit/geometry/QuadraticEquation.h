#pragma once

#include <string>

namespace TamselExtra
{

/// The equation a*x^2 + b*x + c = 0.
struct QuadraticEquation
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;

    constexpr QuadraticEquation() = default;
    constexpr QuadraticEquation(float aa, float bb, float cc) : a(aa), b(bb), c(cc) {}

    /// c + (b*x + (a*x)*x).
    float Evaluate(float x) const { return c + (b * x + (a * x) * x); }
    /// A root: the larger-sign one (or, with neg, the other); NaN when there is none.
    float FindX(bool neg = false) const;
    static float FindX(float a, float b, float c) { return QuadraticEquation(a, b, c).FindX(false); }
    /// The a that makes x a root; NaN for x = 0.
    static float FindA(float b, float c, float x);
    /// The b that makes x a root; NaN for x = 0.
    static float FindB(float a, float c, float x);
    /// The c that makes x a root.
    static float FindC(float a, float b, float x) { return -(b * x) - (a * x) * x; }
    /// "f(x) = {a}x^2 + {b}x + {c}".
    std::string ToString() const;
};

} // namespace TamselExtra
