#pragma once

#include <string>

namespace TamselExtra
{

/// A serializable integer range whose two ends may come in either order.
struct RangeInteger
{
    int a = 0;
    int b = 0;

    RangeInteger() = default;
    RangeInteger(int aa, int bb) : a(aa), b(bb) {}

    /// The smaller end.
    int Min() const { return a < b ? a : b; }
    /// The larger end.
    int Max() const { return a < b ? b : a; }
    /// Uniform integer in [Min, Max], both ends included (the engine's shared generator).
    int Rnd() const;
    /// The rounded (ties to even) point from a toward b, clamped with a below and b above.
    float Lerp(float t) const;
    /// Where x lies from a to b, clamped to [0, 1]; 0 for an empty range.
    float InverseLerp(float x) const;
    /// x clamped into [Min, Max].
    float Clamp(float x) const;
    /// "a - b".
    std::string ToString() const;
};

} // namespace TamselExtra
