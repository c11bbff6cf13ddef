#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Vector4.h"

#include <string>
#include <string_view>

namespace engine
{

/// Linear RGBA colour, components nominally in [0, 1] (HDR values may exceed 1); == is approximate
/// (as Vector4). Default-constructed is all zero (transparent black).
struct Color
{
    /// Red.
    float r = 0.0f;
    /// Green.
    float g = 0.0f;
    /// Blue.
    float b = 0.0f;
    /// Alpha, 1 = opaque.
    float a = 0.0f;

    /// Transparent black (0, 0, 0, 0).
    constexpr Color() = default;
    /// Opaque colour (alpha 1).
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    /// Colour from all four components.
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    /// (x, y, z, w) as (r, g, b, a).
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    /// (r, g, b, a) as (x, y, z, w).
    constexpr operator Vector4() const { return {r, g, b, a}; }

    /// Component 0..3 (r, g, b, a); asserts on other indices.
    float& operator[](int index);
    /// Component 0..3 (r, g, b, a); asserts on other indices.
    float operator[](int index) const;

    /// Perceived brightness 0.299 r + 0.587 g + 0.114 b.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// Largest of r, g and b.
    constexpr float MaxColorComponent() const { return math::Max(math::Max(r, g), b); }

    /// a + (b - a) * t with t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);
    /// a + (b - a) * t for any t.
    static Color LerpUnclamped(Color a, Color b, float t);
    /// Hue, saturation and value, each in [0, 1] (value may exceed 1 for HDR colours); alpha ignored.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    /// Opaque colour from hue, saturation and value in [0, 1]; hdr = false clamps the result to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    /// (1, 1, 1, 1).
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// (0, 0, 0, 1).
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// (1, 0, 0, 1).
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    /// (0, 1, 0, 1).
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    /// (0, 0, 1, 1).
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// (1, 0.92156863, 0.015686275, 1).
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    /// (0, 1, 1, 1).
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    /// (1, 0, 1, 1).
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    /// (0.5, 0.5, 0.5, 1).
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    /// (0.5, 0.5, 0.5, 1).
    static constexpr Color Grey() { return Gray(); }
    /// (0, 0, 0, 0).
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

/// Component-wise sum.
constexpr Color operator+(Color a, Color b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
/// Component-wise difference.
constexpr Color operator-(Color a, Color b)
{
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
/// Component-wise product (tinting).
constexpr Color operator*(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
/// All four components scaled.
constexpr Color operator*(Color a, float s)
{
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
/// All four components scaled.
constexpr Color operator*(float s, Color a)
{
    return a * s;
}
/// All four components divided.
constexpr Color operator/(Color a, float s)
{
    return {a.r / s, a.g / s, a.b / s, a.a / s};
}
/// Approximate, as Vector4: squared difference below 9.99999944e-11.
constexpr bool operator==(Color a, Color b)
{
    return Vector4(a) == Vector4(b);
}
/// Negation of the approximate ==.
constexpr bool operator!=(Color a, Color b)
{
    return !(a == b);
}

/// "RRGGBBAA", upper-case hexadecimal bytes (each component clamped and rounded), no '#'.
std::string ToHtmlStringRGBA(const Color& color);
/// "RRGGBB", upper-case hexadecimal bytes (each component clamped and rounded), no '#'.
std::string ToHtmlStringRGB(const Color& color);
/// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name (red, cyan, blue, darkblue, lightblue,
/// purple, yellow, lime, fuchsia, white, silver, grey, gray, black, orange, brown, maroon, green, olive,
/// navy, teal, aqua, magenta; any case). Returns false and leaves out untouched on anything else.
bool TryParseHtmlString(std::string_view text, Color& out);

} // namespace engine
