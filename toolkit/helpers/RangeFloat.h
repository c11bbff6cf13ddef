#pragma once

#include <string>

namespace TamselExtra
{

/// A serializable float range whose two ends may come in either order.
struct RangeFloat
{
    float a = 0.0f;
    float b = 0.0f;

    RangeFloat() = default;
    RangeFloat(float aa, float bb) : a(aa), b(bb) {}

    /// The smaller end.
    float Min() const { return a < b ? a : b; }
    /// The larger end.
    float Max() const { return a < b ? b : a; }
    /// Uniform in [Min, Max], both ends possible (the engine's shared generator).
    float Rnd() const;
    /// From a toward b, t clamped to [0, 1].
    float Lerp(float t) const;
    /// Where x lies from a to b, clamped to [0, 1]; 0 for an empty range.
    float InverseLerp(float x) const;
    /// x clamped into [Min, Max].
    float Clamp(float x) const;
    /// "a - b" with decs decimals each.
    std::string ToString(int decs) const;
    /// "a - b" with two decimals each.
    std::string ToString() const { return ToString(2); }
};

} // namespace TamselExtra
