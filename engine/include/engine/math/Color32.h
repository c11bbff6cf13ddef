#pragma once

#include "engine/math/Color.h"

#include <cstdint>

namespace engine
{

/// RGBA colour of bytes (0..255), as stored in textures and vertex colours; == is exact.
struct Color32
{
    /// Red.
    uint8_t r = 0;
    /// Green.
    uint8_t g = 0;
    /// Blue.
    uint8_t b = 0;
    /// Alpha, 255 = opaque.
    uint8_t a = 0;

    /// All zero.
    constexpr Color32() = default;
    /// Colour from bytes.
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    /// Each component clamped to [0, 1], then round(v * 255).
    Color32(const Color& c);
    /// Each byte divided by 255.
    operator Color() const;

    /// Byte-wise a + (b - a) * t rounded, t clamped to [0, 1].
    static Color32 Lerp(Color32 a, Color32 b, float t);
};

/// Exact equality.
constexpr bool operator==(Color32 x, Color32 y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
/// Exact inequality.
constexpr bool operator!=(Color32 x, Color32 y)
{
    return !(x == y);
}

} // namespace engine
