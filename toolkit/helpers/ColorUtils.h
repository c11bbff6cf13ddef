#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>

namespace TamselExtra
{

/// Named colours, hue-saturation-value shifts, rich-text colour tags and colour blends.
class ColorUtils
{
  public:
    ColorUtils() = delete;

    enum class HSVValueType
    {
        Hue = 0,
        Saturation = 1,
        Value = 2
    };

    enum class BlendFunc
    {
        Add = 0,
        Multiply = 1,
        Halfway = 2,
        AlphaBlend = 3,
        AlphaAdd = 4
    };

    static const engine::Color pink;
    static const engine::Color orange;
    static const engine::Color gold;
    static const engine::Color lightPink;
    static const engine::Color lightGreen;
    static const engine::Color lightBlue;
    static const engine::Color niceBlue;

    /// c with each non-zero delta added to its hue, saturation or value, wrapped into [0, 1); alpha kept.
    static engine::Color ShiftHSV(engine::Color c, float dh = 0.0f, float ds = 0.0f, float dv = 0.0f);
    /// As ShiftHSV, clamping each changed component into [0, 1] instead of wrapping.
    static engine::Color OffsetHSV(engine::Color c, float dh = 0.0f, float ds = 0.0f, float dv = 0.0f);
    /// One of hue, saturation and value; 0 for an unknown type.
    static float GetHSVValue(engine::Color c, HSVValueType type = HSVValueType::Hue);
    /// (hue, saturation, value).
    static engine::Vector3 GetHSVVector(engine::Color c);
    /// The opaque colour of hue v.x, saturation v.y and value v.z.
    static engine::Color FromHSVVector(engine::Vector3 v);
    /// "#RRGGBBAA", upper-case, each channel clamped and rounded to 0..255.
    static std::string RichTextTag(engine::Color c);
    /// s wrapped in a rich-text colour tag.
    static std::string ColoredText(std::string_view s, engine::Color c);
    /// src combined with dst; src unchanged for an unknown function. No clamping unless the function says so.
    static engine::Color Blend(engine::Color src, engine::Color dst,
                               BlendFunc blendFunc = BlendFunc::AlphaBlend);
};

} // namespace TamselExtra
