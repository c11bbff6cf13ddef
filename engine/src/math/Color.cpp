/*
 * Blends colours, converts them between RGB and HSV, and writes and reads them as HTML-style text.
 * Text passes through Color32 in both directions, so components are limited to 0 to 1 and rounded
 * to 256 steps on the way out, and a colour read back may differ slightly from the one written.
 * Parsing accepts either a listed name or '#' with hex digits.
 */
#include "engine/math/Color.h"

#include "engine/math/Color32.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace engine
{

namespace
{

struct NamedColor
{
    std::string_view name;
    Color32 value;
};

// Names HTML-style colour texts may use, with their usual web values.
constexpr std::array<NamedColor, 23> kNamedColors = {{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 139, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
}};

// Returns -1 for a character that is not a hex digit, which TryParseHtmlString uses to reject the
// text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// Handles ASCII letters alone, so the result does not depend on the locale.
char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
        {
            return false;
        }
    }
    return true;
}

void AppendHexByte(std::string& out, uint8_t value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out.push_back(digits[value >> 4]);
    out.push_back(digits[value & 0x0F]);
}

} // namespace

float& Color::operator[](int index)
{
    // Where asserts are compiled out, an index out of range falls to the default case and yields
    // r.
    assert(index >= 0 && index <= 3 && "Color index out of range");
    switch (index)
    {
    case 1:
        return g;
    case 2:
        return b;
    case 3:
        return a;
    default:
        return r;
    }
}

float Color::operator[](int index) const
{
    // Shares the switch above; the reference is only read here, so a const object is not changed.
    return const_cast<Color&>(*this)[index];
}

Color Color::Lerp(Color a, Color b, float t)
{
    return LerpUnclamped(a, b, math::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Hue comes out from 0 to 1 rather than in degrees. The largest component picks a third of the
// colour circle, and the difference of the other two shifts the hue within it.
void Color::RGBToHSV(Color rgb, float& h, float& s, float& v)
{
    const float maxC = rgb.MaxColorComponent();
    const float minC = math::Min(math::Min(rgb.r, rgb.g), rgb.b);
    const float range = maxC - minC;
    v = maxC;
    // Greys and black have no hue; leaving here also avoids dividing by zero below.
    if (range <= 0.0f || maxC <= 0.0f)
    {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = range / maxC;
    float sixths;
    if (maxC == rgb.r)
    {
        sixths = (rgb.g - rgb.b) / range;
    }
    else if (maxC == rgb.g)
    {
        sixths = 2.0f + (rgb.b - rgb.r) / range;
    }
    else
    {
        sixths = 4.0f + (rgb.r - rgb.g) / range;
    }
    h = sixths / 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 sixths, about -0.083, which
    // wraps to about 0.917.
    if (h < 0.0f)
    {
        h += 1.0f;
    }
}

// Splits the hue circle into six sectors; in each, one component stays at v, one at the low value
// p, and the third moves between them through q or t. Hue 0.5 with s and v at 1 is sector 3 with f
// = 0, giving (0, 1, 1). Alpha is 1.
Color Color::HSVToRGB(float h, float s, float v, bool hdr)
{
    Color result{v, v, v, 1.0f};
    if (s > 0.0f)
    {
        const float sixths = math::Repeat(h, 1.0f) * 6.0f;
        // Repeat can return 1 itself for a tiny negative hue, making sixths 6. The clamp keeps
        // that in sector 5 with f = 1, which gives the same colour as hue 0.
        const int sector = math::Clamp(math::FloorToInt(sixths), 0, 5);
        const float f = sixths - static_cast<float>(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector)
        {
        case 0:
            result = {v, t, p, 1.0f};
            break;
        case 1:
            result = {q, v, p, 1.0f};
            break;
        case 2:
            result = {p, v, t, 1.0f};
            break;
        case 3:
            result = {p, q, v, 1.0f};
            break;
        case 4:
            result = {t, p, v, 1.0f};
            break;
        default:
            result = {v, p, q, 1.0f};
            break;
        }
    }
    // With hdr set, components above 1 are kept, so a bright v survives.
    if (!hdr)
    {
        result.r = math::Clamp01(result.r);
        result.g = math::Clamp01(result.g);
        result.b = math::Clamp01(result.b);
    }
    return result;
}

std::string ToHtmlStringRGBA(const Color& color)
{
    const Color32 c(color);
    std::string out;
    out.reserve(8);
    AppendHexByte(out, c.r);
    AppendHexByte(out, c.g);
    AppendHexByte(out, c.b);
    AppendHexByte(out, c.a);
    return out;
}

std::string ToHtmlStringRGB(const Color& color)
{
    const Color32 c(color);
    std::string out;
    out.reserve(6);
    AppendHexByte(out, c.r);
    AppendHexByte(out, c.g);
    AppendHexByte(out, c.b);
    return out;
}

// Names match in any letter case and take no '#'. Hex forms have 3, 4, 6 or 8 digits, the last
// component of 4 and 8 being alpha. On failure out is left untouched.
bool TryParseHtmlString(std::string_view text, Color& out)
{
    if (text.empty())
    {
        return false;
    }
    if (text[0] != '#')
    {
        for (const NamedColor& named : kNamedColors)
        {
            if (EqualsIgnoreCase(text, named.name))
            {
                out = named.value;
                return true;
            }
        }
        return false;
    }

    const std::string_view digits = text.substr(1);
    const size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8)
    {
        return false;
    }
    int values[8] = {};
    for (size_t i = 0; i < count; ++i)
    {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0)
        {
            return false;
        }
    }
    // Alpha starts opaque, for the forms that give no alpha digits.
    uint8_t bytes[4] = {0, 0, 0, 255};
    const bool shortForm = count <= 4;
    const size_t components = shortForm ? count : count / 2;
    for (size_t i = 0; i < components; ++i)
    {
        // A short-form digit stands for the byte with that digit twice ("#F80" is "#FF8800").
        const int value = shortForm ? values[i] * 17 : values[2 * i] * 16 + values[2 * i + 1];
        bytes[i] = static_cast<uint8_t>(value);
    }
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

} // namespace engine
