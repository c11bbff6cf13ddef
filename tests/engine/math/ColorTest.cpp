/*
 * Checks colors as text, bytes, hue-saturation-value triples and plain floats. Most tables convert
 * a value and compare it with a fixed result, and several convert it back to show that the two
 * directions agree. Float colors may leave the range 0 to 1, so clamping is tested at the
 * conversions to text and bytes and not on the color itself.
 */
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Color, ParsesHtmlHexAndNames)
{
    // In the short forms each digit is doubled: #F80 is FF 88 00, that is 255, 136, 0. Without
    // alpha digits the color is opaque, and neither names nor digits depend on case.
    struct Row
    {
        const char* text;
        Color32 expected;
    } rows[] = {
        {"#FF8000", {255, 128, 0, 255}},     {"#ff8000", {255, 128, 0, 255}},
        {"#F80", {255, 136, 0, 255}},        {"#F808", {255, 136, 0, 136}},
        {"#11223344", {17, 34, 51, 68}},     {"#000000", {0, 0, 0, 255}},
        {"#FFFFFF00", {255, 255, 255, 0}},   {"red", {255, 0, 0, 255}},
        {"ReD", {255, 0, 0, 255}},           {"DARKBLUE", {0, 0, 139, 255}},
        {"lightblue", {173, 216, 230, 255}}, {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},      {"orange", {255, 165, 0, 255}},
        {"aqua", {0, 255, 255, 255}},        {"Magenta", {255, 0, 255, 255}},
        {"teal", {0, 128, 128, 255}},        {"lime", {0, 255, 0, 255}},
    };
    for (const Row& r : rows)
    {
        Color parsed;
        ASSERT_TRUE(TryParseHtmlString(r.text, parsed)) << r.text;
        EXPECT_EQ(Color32(parsed), r.expected) << r.text;
    }
}

TEST(Color, RejectsMalformedTextsAndLeavesTheOutputAlone)
{
    // Only 3, 4, 6 or 8 digits after the hash are accepted, and blanks are not trimmed.
    const char* rejected[] = {"",        "#",       "FF0000",  "#12",  "#12345", "#1234567",  "#123456789",
                              "#GG0000", "#12 456", "reddish", " red", "#-12",   "light blue"};
    for (const char* text : rejected)
    {
        // Four distinct values, so that a partial write to any channel would be noticed.
        Color out{0.25f, 0.5f, 0.75f, 0.125f};
        EXPECT_FALSE(TryParseHtmlString(text, out)) << "'" << text << "'";
        EXPECT_EQ(out, Color(0.25f, 0.5f, 0.75f, 0.125f)) << text;
    }
}

TEST(Color, PrintsUpperCaseHexWithClampingAndRounding)
{
    struct Row
    {
        Color color;
        const char* rgba;
        const char* rgb;
    } rows[] = {
        {Color::White(), "FFFFFFFF", "FFFFFF"},
        {Color::Clear(), "00000000", "000000"},
        // 0.5 * 255 = 127.5 rounds to the even 128.
        {{1.0f, 0.5f, 0.0f, 1.0f}, "FF8000FF", "FF8000"},
        {{2.0f, -1.0f, 0.2f, 0.5f}, "FF003380", "FF0033"},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(ToHtmlStringRGBA(r.color), r.rgba);
        EXPECT_EQ(ToHtmlStringRGB(r.color), r.rgb);
    }
    Color back;
    // Goes through text and back; the comparison is made in bytes because the text keeps only 8
    // bits per channel, for example 0.2 * 255 = 51.
    ASSERT_TRUE(TryParseHtmlString(std::string("#") + ToHtmlStringRGBA({0.2f, 0.4f, 0.6f, 0.8f}), back));
    EXPECT_EQ(Color32(back), Color32(51, 102, 153, 204));
}

TEST(Color, ByteConversions)
{
    // Scaling rounds to the nearest byte and does not cut off: 0.25 * 255 = 63.75 gives 64.
    EXPECT_EQ(Color32(Color(1.0f, 0.0f, 0.5f, 0.25f)), Color32(255, 0, 128, 64));
    EXPECT_EQ(Color32(Color(-3.0f, 7.0f, 0.0f, 1.0f)), Color32(0, 255, 0, 255));
    const Color c = Color32(51, 0, 255, 102);
    EXPECT_EQ(c, Color(0.2f, 0.0f, 1.0f, 0.4f));
    // Halfway to 255 is 127.5, which becomes 128 here too; the next line shows that a factor above
    // 1 is clamped.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 0.5f), Color32(128, 50, 5, 128));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 100, 10, 255}, 3.0f), Color32(255, 100, 10, 255));
}

TEST(Color, HsvRoundTrip)
{
    // For (0.5, 0.25, 0) the largest channel is red and the spread is 0.5, so the hue is 0.25 /
    // 0.5 / 6 = 1/12. For (1, 0, 0.5) the same step gives -1/12, which wraps to 11/12. Grays have
    // no hue and report 0.
    struct Row
    {
        Color rgb;
        float h, s, v;
    } rows[] = {
        {Color::Red(), 0.0f, 1.0f, 1.0f},
        {Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {{0.5f, 0.25f, 0.0f}, 1.0f / 12.0f, 1.0f, 0.5f},
        {{1.0f, 0.0f, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},
        {{0.2f, 0.4f, 0.4f}, 0.5f, 0.5f, 0.4f},
        {Color::Gray(), 0.0f, 0.0f, 0.5f},
        {Color::Black(), 0.0f, 0.0f, 0.0f},
    };
    for (const Row& r : rows)
    {
        // Start values outside the valid range prove that all three outputs are written, even for
        // black.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(r.rgb, h, s, v);
        EXPECT_NEAR(h, r.h, 1e-5f) << ToHtmlStringRGB(r.rgb);
        EXPECT_NEAR(s, r.s, 1e-5f) << ToHtmlStringRGB(r.rgb);
        EXPECT_NEAR(v, r.v, 1e-5f) << ToHtmlStringRGB(r.rgb);
        EXPECT_EQ(Color::HSVToRGB(r.h, r.s, r.v), r.rgb) << ToHtmlStringRGB(r.rgb);
    }
    // Hue is a circle, so 1 is red again, like 0.
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::Red());
    // The last argument permits values above 1; with false the result is clamped to white.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, true), Color(2.0f, 2.0f, 2.0f, 1.0f));
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color::White());
}

TEST(Color, ArithmeticAndConstants)
{
    EXPECT_EQ(Color(1.0f, 2.0f, 3.0f).a, 1.0f);
    // A default color is fully transparent, while the constructor with three channels sets alpha
    // to 1.
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_EQ(Color::Yellow(), Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(Color::Grey(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Red() * Color::Gray(), Color(0.5f, 0.0f, 0.0f, 1.0f));
    // The factor scales alpha as well, so halving a color also makes it half transparent.
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 1.5f), Color::White());
    // Alpha stays 1 because both ends have alpha 1; only the color channels run below zero.
    EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::White(), -1.0f), Color(-1.0f, -1.0f, -1.0f, 1.0f));
    EXPECT_FLOAT_EQ(Color(1.0f, 1.0f, 1.0f).Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(0.0f, 1.0f, 0.0f).Grayscale(), 0.587f);
    EXPECT_FLOAT_EQ(Color(0.2f, 0.9f, 0.4f).MaxColorComponent(), 0.9f);
    // Both directions keep the channel order, with alpha in the fourth component.
    const Vector4 v = Color(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(v, Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Color(v), Color(0.1f, 0.2f, 0.3f, 0.4f));
}
