/*
 * Renders an image over a very small screen and compares the result pixel by pixel with the
 * expected picture, for partly filled images and for sliced sprites. Anchors at 0,0 and 1,1
 * stretch the image over the whole screen, so pixel coordinates map straight to parts of it, with
 * y counted upwards from the bottom. Each test reuses one image object, so a case sets what
 * differs before it draws.
 */
#include "UiFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <functional>

using namespace engine;
using uitest::UiFixture;

namespace
{

using ImageFillTest = UiFixture;

TEST_F(ImageFillTest, FilledImageCoversItsFillAmount)
{
    struct Row
    {
        const char* name;
        UiImage::FillMethod method;
        // What the number means depends on the method: 1 is the right edge for Horizontal but the
        // top for Vertical, while Radial360 has 0 at the bottom and 2 at the top.
        int origin;
        float amount;
        bool clockwise;
        std::function<bool(int x, int y)> lit; // expected for pixel centres off the ambiguous edges
    };
    // Eight pixels across turn the fractions into whole columns: 0.5 is 4 of them, and 0.25 from
    // the right is x 6 and 7. Clockwise from the bottom goes left first, so a quarter turn lights
    // the lower left 4 x 4 block.
    const Row rows[] = {
        {"left half", UiImage::FillMethod::Horizontal, 0, 0.5f, true, [](int x, int) { return x < 4; }},
        {"right quarter", UiImage::FillMethod::Horizontal, 1, 0.25f, true, [](int x, int) { return x >= 6; }},
        {"top quarter", UiImage::FillMethod::Vertical, 1, 0.25f, true, [](int, int y) { return y >= 6; }},
        {"radial 360 quarter from the bottom, clockwise", UiImage::FillMethod::Radial360, 0, 0.25f, true,
         [](int x, int y) { return x < 4 && y < 4; }},
        {"radial 360 half from the top, counter-clockwise", UiImage::FillMethod::Radial360, 2, 0.5f, false,
         [](int x, int) { return x < 4; }},
        {"radial 90 half about bottom-left, clockwise", UiImage::FillMethod::Radial90, 0, 0.5f, true,
         [](int x, int y) { return y > x; }},
        {"radial 180 full", UiImage::FillMethod::Radial180, 0, 1.f, true, [](int, int) { return true; }},
        {"empty", UiImage::FillMethod::Radial360, 0, 0.f, true, [](int, int) { return false; }},
    };
    Screen::SetSize(8, 8);
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->GetTransform(), "Fill", {}, {});
    rt->SetAnchorMin({0.f, 0.f});
    rt->SetAnchorMax({1.f, 1.f});
    auto* image = rt->GetSceneObject()->AddComponent<UiImage>();
    image->SetType(UiImage::Type::Filled);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        image->SetFillMethod(row.method);
        image->SetFillOrigin(row.origin);
        image->SetFillAmount(row.amount);
        image->SetFillClockwise(row.clockwise);
        Graphics::RenderFrame();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // Half of a 90 degree sweep ends on the diagonal, right through the centres of
                // these pixels, so either result is accepted. The edges of the other shapes fall
                // between pixels.
                if (row.method == UiImage::FillMethod::Radial90 && x == y)
                    continue;
                const Color32 c = Graphics::Screen()->GetTexel(x, y);
                // One channel is enough to tell a lit pixel from the black background.
                EXPECT_EQ(c.r, row.lit(x, y) ? 255 : 0) << "pixel " << x << "," << y;
            }
    }
}

TEST_F(ImageFillTest, SlicedImageKeepsItsCornersUnscaled)
{
    // A 6 x 6 sprite with a 2-texel border: coloured 2 x 2 corners, grey edges, a white centre.
    Texture2D* texture = Texture2D::Create(6, 6);
    // Point sampling keeps the texel colours unmixed; smooth filtering would blend neighbouring
    // regions where the sprite is stretched.
    texture->SetFilterMode(FilterMode::Point);
    // The index adds 1 for the right side and 2 for the top, so texel 5,0 takes green and 0,5
    // takes blue.
    const Color corners[4] = {Color::Red(), Color::Green(), Color::Blue(), Color(1.f, 1.f, 0.f)};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const bool edgeX = x < 2 || x > 3, edgeY = y < 2 || y > 3;
            const Color c = edgeX && edgeY   ? corners[(x > 3 ? 1 : 0) + (y > 3 ? 2 : 0)]
                            : edgeX || edgeY ? Color(0.5f, 0.5f, 0.5f)
                                             : Color::White();
            texture->SetPixel(x, y, c);
        }
    Sprite* sprite = Sprite::Create(texture, Rect(0.f, 0.f, 6.f, 6.f));
    sprite->SetBorder({2.f, 2.f, 2.f, 2.f});
    EXPECT_EQ(sprite->Border(), Vector4(2.f, 2.f, 2.f, 2.f));

    // The borders stay 2 pixels wide, so the centre grows from 2 x 2 texels to 12 x 8 pixels.
    Screen::SetSize(16, 12);
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->GetTransform(), "Sliced", {}, {});
    rt->SetAnchorMin({0.f, 0.f});
    rt->SetAnchorMax({1.f, 1.f});
    auto* image = rt->GetSceneObject()->AddComponent<UiImage>();
    image->SetSprite(sprite);
    image->SetType(UiImage::Type::Sliced);
    for (const bool fillCenter : {true, false})
    {
        SCOPED_TRACE(fillCenter ? "centre filled" : "centre empty");
        image->SetFillCenter(fillCenter);
        Graphics::RenderFrame();
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool edgeX = x < 2 || x > 13, edgeY = y < 2 || y > 9;
                const Color want = edgeX && edgeY   ? corners[(x > 13 ? 1 : 0) + (y > 9 ? 2 : 0)]
                                   : edgeX || edgeY ? Color(0.5f, 0.5f, 0.5f)
                                   : fillCenter     ? Color::White()
                                                    : Color::Black();
                const Color32 got = Graphics::Screen()->GetTexel(x, y);
                // The grey of 0.5 falls between two byte values, 127.5 of 255, so the wanted
                // colour goes through the Color32 conversion instead of a number written by hand.
                const Color32 expected(want);
                EXPECT_TRUE(got.r == expected.r && got.g == expected.g && got.b == expected.b)
                    << "pixel " << x << "," << y << " is " << int(got.r) << "," << int(got.g) << ","
                    << int(got.b);
            }
    }
}

} // namespace
