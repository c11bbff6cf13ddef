/*
 * Converts, shifts and blends colours and builds rich-text colour tags. ShiftHSV and OffsetHSV
 * share ChangeHSV, which goes to hue, saturation and value and back, and differ only in the
 * function that brings a changed component into range. The remaining methods are independent of
 * each other and keep no state.
 */
#include "toolkit/helpers/ColorUtils.h"

#include "engine/core/Text.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace TamselExtra
{

namespace
{

// Dividing by 255 maps bytes to 0..1, so (51, 153, 255) becomes (0.2, 0.6, 1), with alpha fixed at
// 1.
constexpr engine::Color FromBytes(int r, int g, int b)
{
    return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                         static_cast<float>(b) / 255.0f, 1.0f);
}

// Same result as adding 1 while negative and then taking the remainder by 1, but without a loop that
// a huge negative value would never leave.
float Wrap01(float v)
{
    float r = std::fmod(v, 1.0f);
    if (r < 0.0f)
        r += 1.0f;
    // A tiny negative remainder plus 1 can round to exactly 1, and the second fmod turns that into
    // 0 to keep the result below 1.
    return std::fmod(r, 1.0f);
}

template <typename Adjust>
engine::Color ChangeHSV(engine::Color c, float dh, float ds, float dv, Adjust adjust)
{
    float hsv[3];
    engine::Color::RGBToHSV(c, hsv[0], hsv[1], hsv[2]);
    const float deltas[3] = {dh, ds, dv};
    for (int i = 0; i < 3; ++i)
    {
        // Untouched components must skip adjust: Wrap01 turns 1 into 0, so a fully bright colour
        // would go black from a hue shift alone.
        if (deltas[i] != 0.0f)
            hsv[i] = adjust(hsv[i] + deltas[i]);
    }
    engine::Color out = engine::Color::HSVToRGB(hsv[0], hsv[1], hsv[2], false);
    // The conversion through hue, saturation and value carries no alpha, so it is copied back from
    // the input.
    out.a = c.a;
    return out;
}

} // namespace

const engine::Color ColorUtils::pink = FromBytes(255, 105, 180);
const engine::Color ColorUtils::orange = FromBytes(255, 162, 0);
const engine::Color ColorUtils::gold = FromBytes(255, 208, 180);
const engine::Color ColorUtils::lightPink = FromBytes(255, 182, 193);
const engine::Color ColorUtils::lightGreen = FromBytes(11, 255, 111);
const engine::Color ColorUtils::lightBlue = FromBytes(127, 232, 255);
const engine::Color ColorUtils::niceBlue = FromBytes(51, 153, 255);

engine::Color ColorUtils::ShiftHSV(engine::Color c, float dh, float ds, float dv)
{
    return ChangeHSV(c, dh, ds, dv, Wrap01);
}

engine::Color ColorUtils::OffsetHSV(engine::Color c, float dh, float ds, float dv)
{
    // Hue 0.9 shifted by 0.2 stops at 1 here, where ShiftHSV wraps it to about 0.1.
    return ChangeHSV(c, dh, ds, dv, engine::math::Clamp01);
}

float ColorUtils::GetHSVValue(engine::Color c, HSVValueType type)
{
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    engine::Color::RGBToHSV(c, h, s, v);
    switch (type)
    {
    case HSVValueType::Hue:
        return h;
    case HSVValueType::Saturation:
        return s;
    case HSVValueType::Value:
        return v;
    }
    // Reached only when type holds a number outside the enum, for example after a cast from an
    // integer.
    return 0.0f;
}

engine::Vector3 ColorUtils::GetHSVVector(engine::Color c)
{
    engine::Vector3 out;
    engine::Color::RGBToHSV(c, out.x, out.y, out.z);
    return out;
}

// The vector has no room for alpha, so a round trip through GetHSVVector loses it.
engine::Color ColorUtils::FromHSVVector(engine::Vector3 v)
{
    return engine::Color::HSVToRGB(v.x, v.y, v.z, false);
}

std::string ColorUtils::RichTextTag(engine::Color c)
{
    return "#" + engine::ToHtmlStringRGBA(c);
}

std::string ColorUtils::ColoredText(std::string_view s, engine::Color c)
{
    return engine::Format("<color={0}>{1}</color>", RichTextTag(c), s);
}

engine::Color ColorUtils::Blend(engine::Color src, engine::Color dst, BlendFunc blendFunc)
{
    switch (blendFunc)
    {
    case BlendFunc::Add:
        return src + dst;
    case BlendFunc::Multiply:
        return src * dst;
    case BlendFunc::Halfway:
        return (src + dst) * 0.5f;
    case BlendFunc::AlphaBlend:
        // The weights use src.a as it is: an alpha of 1.5 gives dst a weight of -0.5.
        return src * src.a + dst * (1.0f - src.a);
    case BlendFunc::AlphaAdd:
    {
        // The clamped alpha keeps each colour channel between dst and src, while the two alphas
        // are added. With src.a 0.25 and dst.a 0.9, red going from 0 to 1 ends at 0.25 and alpha
        // at 1.
        const float t = engine::math::Clamp01(src.a);
        return engine::Color(dst.r + (src.r - dst.r) * t, dst.g + (src.g - dst.g) * t,
                             dst.b + (src.b - dst.b) * t, engine::math::Clamp01(src.a + dst.a));
    }
    }
    return src;
}

} // namespace TamselExtra
