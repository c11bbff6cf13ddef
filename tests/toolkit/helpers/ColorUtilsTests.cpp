/*
 * Checks colour helpers: HSV shifting and offsetting, blend modes, rich text tags, named colours
 * and byte-wise comparison. Float colours are compared per channel with a small tolerance, while
 * 32-bit colours are compared exactly. Several rows deliberately leave the 0 to 1 range or the
 * enum range, to pin down where values wrap, clamp, pass through or fall back.
 */
#include "toolkit/helpers/ColorExtensions.h"
#include "toolkit/helpers/ColorUtils.h"

#include <gtest/gtest.h>

using TamselExtra::ColorExtensions;
using TamselExtra::ColorUtils;
using Blend = ColorUtils::BlendFunc;
using engine::Color;

namespace
{
// The tolerance absorbs rounding from the RGB and HSV conversions, and the label identifies the
// failing table row, since all rows share these four lines.
void ExpectColor(Color actual, Color expected, const char* what)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}
} // namespace

TEST(HelpersColorUtils, HsvShiftWrapsAndOffsetClamps)
{
    // Both calls add the same deltas to the same colour. For value, 0.9 + 0.2 = 1.1 wraps to 0.1
    // with ShiftHSV but stops at 1 with OffsetHSV. For hue, 0.5 - 0.7 = -0.2 wraps to 0.8 or stops
    // at 0.
    const Color c = ColorUtils::FromHSVVector({0.5f, 0.5f, 0.9f});
    EXPECT_NEAR(ColorUtils::GetHSVValue(ColorUtils::ShiftHSV(c, 0, 0, 0.2f), ColorUtils::HSVValueType::Value),
                0.1f, 1e-5f);
    EXPECT_NEAR(
        ColorUtils::GetHSVValue(ColorUtils::OffsetHSV(c, 0, 0, 0.2f), ColorUtils::HSVValueType::Value), 1.0f,
        1e-5f);
    EXPECT_NEAR(ColorUtils::GetHSVValue(ColorUtils::ShiftHSV(c, -0.7f), ColorUtils::HSVValueType::Hue), 0.8f,
                1e-5f);
    EXPECT_NEAR(ColorUtils::GetHSVValue(ColorUtils::OffsetHSV(c, -0.7f), ColorUtils::HSVValueType::Hue), 0.0f,
                1e-5f);
    // A huge negative delta must still end in [0, 1) instead of looping.
    const float hue = ColorUtils::GetHSVValue(ColorUtils::ShiftHSV(c, -1e30f), ColorUtils::HSVValueType::Hue);
    EXPECT_GE(hue, 0.0f);
    EXPECT_LT(hue, 1.0f);
    // A selector outside the enum yields 0 instead of failing.
    EXPECT_EQ(ColorUtils::GetHSVValue(c, static_cast<ColorUtils::HSVValueType>(9)), 0.0f);
}

TEST(HelpersColorUtils, HsvRoundTripKeepsAlpha)
{
    const Color c(0.2f, 0.4f, 0.6f, 0.3f);
    ExpectColor(ColorUtils::ShiftHSV(c), c, "no delta");
    const engine::Vector3 hsv = ColorUtils::GetHSVVector(c);
    // The HSV vector has only three components, so the source alpha of 0.3 is lost and the rebuilt
    // colour is opaque. ShiftHSV above works on the colour itself and keeps it.
    ExpectColor(ColorUtils::FromHSVVector(hsv), Color(0.2f, 0.4f, 0.6f, 1.0f), "from vector");
}

TEST(HelpersColorUtils, Blends)
{
    const Color src(0.5f, 0.2f, 1.0f, 0.25f);
    const Color dst(0.1f, 0.6f, 0.0f, 1.0f);
    // Add does not clamp, so alpha reaches 0.25 + 1 = 1.25. AlphaBlend weights by the source
    // alpha: red is 0.5 * 0.25 + 0.1 * 0.75 = 0.2, and alpha itself goes the same way to 0.8125.
    // AlphaAdd gives the same colour but an alpha of 1. An unknown mode returns the source
    // unchanged.
    const struct
    {
        Blend f;
        Color expected;
        const char* name;
    } rows[] = {
        {Blend::Add, {0.6f, 0.8f, 1.0f, 1.25f}, "add"},
        {Blend::Multiply, {0.05f, 0.12f, 0.0f, 0.25f}, "multiply"},
        {Blend::Halfway, {0.3f, 0.4f, 0.5f, 0.625f}, "halfway"},
        {Blend::AlphaBlend, {0.2f, 0.5f, 0.25f, 0.8125f}, "alpha blend"},
        {Blend::AlphaAdd, {0.2f, 0.5f, 0.25f, 1.0f}, "alpha add"},
        {static_cast<Blend>(17), src, "unknown"},
    };
    for (const auto& row : rows)
        ExpectColor(ColorUtils::Blend(src, dst, row.f), row.expected, row.name);
    ExpectColor(ColorUtils::Blend(Color::White(), Color::White(), Blend::Add), {2, 2, 2, 2}, "opaque add");
    ExpectColor(ColorUtils::Blend(src, dst), ColorUtils::Blend(src, dst, Blend::AlphaBlend), "default");
}

TEST(HelpersColorUtils, RichText)
{
    EXPECT_EQ(ColorUtils::RichTextTag(Color::White()), "#FFFFFFFF");
    EXPECT_EQ(ColorUtils::RichTextTag(Color::Black()), "#000000FF");
    // Channels are clamped before they become bytes: 2 gives FF and -1 gives 00. The middle value
    // 0.5 * 255 = 127.5 rounds up to hex 80.
    EXPECT_EQ(ColorUtils::RichTextTag(Color(2.0f, -1.0f, 0.5f, 0.0f)), "#FF008000");
    EXPECT_EQ(ColorUtils::ColoredText("hi", Color::Red()), "<color=#FF0000FF>hi</color>");
}

TEST(HelpersColorUtils, NamedColours)
{
    const engine::Color32 pink(ColorUtils::pink);
    EXPECT_TRUE(ColorExtensions::Compare(pink, engine::Color32(255, 105, 180, 255)));
    EXPECT_TRUE(
        ColorExtensions::Compare(engine::Color32(ColorUtils::niceBlue), engine::Color32(51, 153, 255, 255)));
}

TEST(HelpersColorExtensions, CompareAndSetAlpha)
{
    const engine::Color32 a(1, 2, 3, 4);
    const engine::Color32 b(1, 2, 3, 5);
    EXPECT_FALSE(ColorExtensions::Compare(a, b));
    // With the third argument false alpha is ignored, but the next line shows that a differing
    // blue still counts.
    EXPECT_TRUE(ColorExtensions::Compare(a, b, false));
    EXPECT_FALSE(ColorExtensions::Compare(a, engine::Color32(1, 2, 4, 4), false));
    ExpectColor(ColorExtensions::SetAlpha(Color(0.1f, 0.2f, 0.3f, 1.0f), 0.5f), {0.1f, 0.2f, 0.3f, 0.5f},
                "alpha");
}
