/*
 * Exercises textures through PNG encoding and decoding, the stored texel layout, filtered and
 * wrapped sampling, and copies between textures, render targets and image effects. Sampling is
 * checked in layers: Sample against hand-worked values and a reference built from Texel, then
 * whole rows against Sample, so a fault in Sample should be looked for before one in the row path.
 * Tests that need a rendered image draw quads through the fixture's camera, where one world unit
 * is one pixel.
 */
#include "RenderFixture.h"

#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using namespace engine;
using rendertest::QuadMesh;
using TextureTest = rendertest::RenderFixture;

TEST_F(TextureTest, PngRoundTripKeepsEveryTexel)
{
    for (TextureFormat format : {TextureFormat::RGBA8, TextureFormat::RGB8})
    {
        Texture2D* t = Texture2D::Create(3, 2, format);
        // Alpha differs from texel to texel, and the pure blue one has alpha 0: its colour must
        // survive even though it is fully transparent.
        const std::vector<Color32> texels = {{255, 0, 0, 255}, {0, 255, 0, 128},     {0, 0, 255, 0},
                                             {1, 2, 3, 4},     {250, 251, 252, 253}, {9, 99, 199, 255}};
        t->SetPixels32(texels);
        const std::vector<uint8_t> png = t->EncodeToPng();
        ASSERT_FALSE(png.empty());
        // Starts at another size than the image, so LoadImage has to resize it. Width and height
        // are asserted before the texels are compared.
        Texture2D* back = Texture2D::Create(1, 1);
        ASSERT_TRUE(back->LoadImage(png));
        ASSERT_EQ(back->Width(), 3);
        ASSERT_EQ(back->Height(), 2);
        // RGB8 stores no alpha, so the texels written with alpha 128, 0, 4 or 253 must come back
        // as opaque.
        std::vector<Color32> expected = texels;
        if (format == TextureFormat::RGB8)
            for (Color32& c : expected)
                c.a = 255;
        EXPECT_EQ(back->GetPixels32(), expected) << "format " << static_cast<int>(format);
    }
}

TEST_F(TextureTest, CorruptPngIsRefusedWithAnErrorAndTheTextureKept)
{
    Texture2D* t = Texture2D::Create(2, 2);
    t->Fill({7, 7, 7, 7});
    std::vector<uint8_t> bytes = Texture2D::Create(4, 4)->EncodeToPng();
    // Half of a valid file starts like a real PNG but ends early, so it gets further into decoding
    // than the empty and three-byte inputs.
    bytes.resize(bytes.size() / 2);
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3}, bytes})
    {
        // Cleared on each pass, so the error found below must come from this load and not from the
        // previous bad input.
        world.Log().Clear();
        EXPECT_FALSE(t->LoadImage(bad));
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "PngCodec.Decode"));
        EXPECT_EQ(t->Width(), 2);
        EXPECT_EQ(t->GetPixels32()[0], (Color32{7, 7, 7, 7}));
    }
}

TEST_F(TextureTest, RawDataIsBottomRowFirst)
{
    Texture2D* t = Texture2D::Create(2, 2);
    t->SetPixel(1, 0, Color::Red());
    t->SetPixel(0, 1, Color::Blue());
    const uint8_t* raw = t->RawData();
    // Four bytes a texel: (1, 0) starts at byte 4, where red comes first. A row of two texels
    // takes 8 bytes, so (0, 1) starts at byte 8 and its blue is at 8 + 2.
    EXPECT_EQ(raw[4], 255);     // (1, 0): second texel of the first stored row
    EXPECT_EQ(raw[8 + 2], 255); // (0, 1): first texel of the second row
}

TEST_F(TextureTest, SamplingFiltersAndWraps)
{
    Texture2D* t = Texture2D::Create(2, 1);
    t->SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, {255, 255, 255, 255}});
    // With two texels the centres lie at u = 0.25 and 0.75. Bilinear at 0.5 gives 0.5 * 2 - 0.5 =
    // 0.5, halfway between black and white; at 0.25 it hits the black centre exactly. Past the
    // edge, 1.25 repeats to 0.25 (black) but mirrors to 0.75 (white), and clamping 1.5 leaves
    // white on both sides.
    const struct
    {
        FilterMode filter;
        WrapMode wrap;
        float u;
        float expectedRed;
    } rows[] = {
        {FilterMode::Point, WrapMode::Clamp, 0.4f, 0.f},
        {FilterMode::Point, WrapMode::Clamp, 0.6f, 1.f},
        {FilterMode::Bilinear, WrapMode::Clamp, 0.5f, 0.5f},
        {FilterMode::Bilinear, WrapMode::Clamp, 0.25f, 0.f},
        {FilterMode::Bilinear, WrapMode::Clamp, 1.5f, 1.f},
        {FilterMode::Point, WrapMode::Repeat, 1.25f, 0.f},
        {FilterMode::Point, WrapMode::Mirror, 1.25f, 1.f},
    };
    for (const auto& r : rows)
    {
        t->SetFilterMode(r.filter);
        t->SetWrapMode(r.wrap);
        EXPECT_FLOAT_EQ(t->Sample({r.u, 0.5f}).r, r.expectedRed) << "u " << r.u;
    }
}

TEST_F(TextureTest, RenderTextureReadsBackThroughTheActiveTarget)
{
    Add(QuadMesh({-16, -16}, {0, 0}), Colored("Unlit/Color", Color::Red()));
    Render();
    Texture2D* copy = Texture2D::Create(32, 32);
    // The active target is shared state that ReadPixels reads from, so the earlier one is
    // remembered and put back once the copy is done.
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(target);
    copy->ReadPixels(Rect(0, 0, 32, 32), 0, 0);
    RenderTexture::SetActive(previous);
    // The quad covers only the lower left quarter, so the first and last texels differ; a vertical
    // or horizontal flip in the copy would show.
    EXPECT_EQ(copy->GetPixels32()[0], (Color32{255, 0, 0, 255}));         // bottom left
    EXPECT_EQ(copy->GetPixels32()[32 * 32 - 1], (Color32{0, 0, 0, 255})); // top right
}

TEST_F(TextureTest, BlitCopiesThroughAMaterialIntoATemporaryTarget)
{
    Texture2D* source = Texture2D::Create(4, 4);
    source->Fill({10, 20, 30, 255});
    RenderTexture* tmp = RenderTexture::GetTemporary(8, 8);
    // The source is one uniform colour, so scaling 4x4 up to 8x8 cannot change a texel, and the
    // far corner shows that the whole target was covered.
    Graphics::Blit(source, tmp);
    EXPECT_EQ(tmp->GetTexel(7, 7), (Color32{10, 20, 30, 255}));
    Material* tint = Material::Create("Unlit/Texture");
    // The tint multiplies each channel: red goes from 10 to 10 * 0.5 = 5, while green and blue are
    // multiplied by 1 and stay.
    tint->SetColor(Color(0.5f, 1.f, 1.f, 1.f));
    Graphics::Blit(source, tmp, tint);
    EXPECT_EQ(tmp->GetTexel(0, 0), (Color32{5, 20, 30, 255}));
    // Must come before the next request of the same size, since a target still in use could not be
    // handed out again.
    RenderTexture::ReleaseTemporary(tmp);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), tmp); // handed back to the pool, reused
}

TEST_F(TextureTest, ImageEffectReceivesTheCameraImageAndWritesTheTarget)
{
    Add(QuadMesh({-16, -16}, {16, 16}), Colored("Unlit/Color", Color::Red()));
    Material* halfRed = Material::Create("Unlit/Texture");
    halfRed->SetColor(Color(0.5f, 1.f, 1.f, 1.f));
    // Filled in by the effect during Render and captured by reference. If it is still null
    // afterwards, the effect did not run.
    RenderTexture* seenSource = nullptr;
    camera->AddImageEffect(
        [&](RenderTexture* src, RenderTexture* dst)
        {
            seenSource = src;
            Graphics::Blit(src, dst, halfRed);
        });
    Render();
    ASSERT_NE(seenSource, nullptr);
    // The effect reads from a separate image, as source and destination must not be the same
    // target while it blits.
    EXPECT_NE(seenSource, target);
    // Full red halved is 127.5, stored as 128.
    EXPECT_EQ(Pixel(16, 16), (Color32{128, 0, 0, 255}));
}

// The sampler's fast paths (power-of-two masks, one wrap per axis) against the plain definition:
// four wrapped texels around the sample point, weighted by their distance.
TEST_F(TextureTest, BilinearSamplesMatchTheTexelDefinitionInEveryWrapMode)
{
    // Texel centres sit at half positions, hence the - 0.5: u = 0.5 on a width of 4 gives fx =
    // 1.5, so x0 = 1 and tx = 0.5. floor matters for negative positions: u = -0.3 gives -1.7,
    // which must become -2 with tx = 0.3, where a bare cast would give -1. The indices may lie
    // outside the texture; Texel applies the wrap mode to them.
    const auto reference = [](const Texture2D& t, Vector2 uv)
    {
        const float fx = uv.x * t.Width() - 0.5f, fy = uv.y * t.Height() - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - std::floor(fx), ty = fy - std::floor(fy);
        const Color32 a = t.Texel(x0, y0), b = t.Texel(x0 + 1, y0), c = t.Texel(x0, y0 + 1),
                      d = t.Texel(x0 + 1, y0 + 1);
        const auto channel = [](const Color32& p, int ch) {
            return static_cast<float>(ch == 0 ? p.r : ch == 1 ? p.g : ch == 2 ? p.b : p.a);
        };
        const auto mix = [&](int ch)
        {
            // The four weights add up to 1/255, so the blend and the change from bytes to the 0..1
            // range happen in one step.
            const float wa = (1 - tx) * (1 - ty) / 255.f, wb = tx * (1 - ty) / 255.f;
            const float wc = (1 - tx) * ty / 255.f, wd = tx * ty / 255.f;
            return channel(a, ch) * wa + channel(b, ch) * wb + channel(c, ch) * wc + channel(d, ch) * wd;
        };
        return Color(mix(0), mix(1), mix(2), mix(3));
    };
    const Vector2 points[] = {{0.f, 0.f},     {0.5f, 0.5f},  {0.99f, 0.01f}, {-0.3f, 1.7f},
                              {-2.25f, -7.f}, {13.1f, 0.4f}, {1.f, 1.f},     {0.125f, 0.875f}};
    // 4x4 and 8x2 are powers of two on both axes and 5x3 on neither, so masked and general
    // wrapping both run. On 1x7 the left and right neighbours are the same column.
    for (TextureFormat format : {TextureFormat::RGBA8, TextureFormat::RGB8})
        for (const auto& [w, h] : {std::pair{4, 4}, std::pair{8, 2}, std::pair{5, 3}, std::pair{1, 7}})
            for (WrapMode wrap : {WrapMode::Repeat, WrapMode::Clamp, WrapMode::Mirror})
            {
                Texture2D* t = Texture2D::Create(w, h, format);
                t->SetWrapMode(wrap);
                std::vector<Color32> texels;
                // The casts wrap at 256, for instance 7 * 37 = 259 becomes 3, and each channel
                // follows its own formula so that swapped channels would show.
                for (int i = 0; i < w * h; ++i)
                    texels.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i * 11),
                                      static_cast<uint8_t>(i * i), static_cast<uint8_t>(128 + i)});
                t->SetPixels32(texels);
                for (const Vector2 uv : points)
                {
                    const Color got = t->Sample(uv), want = reference(*t, uv);
                    for (int ch = 0; ch < 4; ++ch)
                        EXPECT_FLOAT_EQ(got[ch], want[ch])
                            << w << "x" << h << " wrap " << static_cast<int>(wrap) << " uv " << uv.x << ","
                            << uv.y << " channel " << ch;
                }
            }
}

TEST_F(TextureTest, SamplesFarOutsideTheTextureStayDefined)
{
    Texture2D* t = Texture2D::Create(4, 4);
    t->Fill({10, 20, 30, 40});
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
    {
        t->SetFilterMode(filter);
        // Scaled by the width, these coordinates are far beyond the range of int, and converting
        // such a float is undefined in C++. The uniform fill makes the expected colour independent
        // of which texel is picked.
        for (const Vector2 uv : {Vector2{1e30f, -1e30f}, Vector2{-3e9f, 2e9f}})
        {
            const Color c = t->Sample(uv);
            EXPECT_NEAR(c.r, 10 / 255.f, 1e-5f);
            EXPECT_NEAR(c.a, 40 / 255.f, 1e-5f);
        }
    }
}

// Rows sample in fixed point (positions rounded to 1/256 texel): within a byte step of Sample everywhere
// (each wrap mode, both formats, odd sizes, points in and far outside the texture, a stride and a short last
// group), exact at texel centres, and points Sample alone handles (not finite, huge) are Sample's own answer.
TEST_F(TextureTest, RowSamplesStayWithinAByteStepOfSample)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    for (TextureFormat format : {TextureFormat::RGBA8, TextureFormat::RGB8})
        for (const auto& [w, h] : {std::pair{4, 4}, std::pair{64, 32}, std::pair{5, 3}, std::pair{1, 7}})
            for (WrapMode wrap : {WrapMode::Repeat, WrapMode::Clamp, WrapMode::Mirror})
            {
                Texture2D* t = Texture2D::Create(w, h, format);
                t->SetWrapMode(wrap);
                std::vector<Color32> texels;
                // Alpha jumps between 0 and 255 from one texel to the next, so a small error in
                // the blend weight shows up strongly.
                for (int i = 0; i < w * h; ++i)
                    texels.push_back({static_cast<uint8_t>(i * 97), static_cast<uint8_t>(255 - i * 41),
                                      static_cast<uint8_t>(i * i * 13),
                                      static_cast<uint8_t>(i % 2 ? 255 : 0)});
                t->SetPixels32(texels);
                std::vector<Vector2> points;
                // u climbs from -1.3 to about 2.4 while v falls from 2.2 to about -0.15, so the
                // points cross several texture borders in u and both edges in v.
                for (int k = 0; k < 61; ++k)
                    points.push_back({-1.3f + k * 0.0617f, 2.2f - k * 0.0391f});
                // The two saved sizes split the points: those before approximate get a tolerance,
                // those up to centres are texel centres, and the rest are the non-finite and huge
                // ones.
                const size_t approximate = points.size();
                // x % h keeps the row inside the texture: on 5x3, column 4 uses row 1.
                for (int x = 0; x < w; ++x)
                    points.push_back({(x + 0.5f) / w, (x % h + 0.5f) / h});
                const size_t centres = points.size();
                for (const Vector2 uv : {Vector2{nan, 0.5f}, Vector2{0.25f, inf}, Vector2{1e30f, -3e9f}})
                    points.push_back(uv);
                // Three floats a point, as varyings come.
                std::vector<float> packed;
                // The 7 is padding that SampleRow must step over; with a wrong stride it would be
                // read as a coordinate.
                for (const Vector2 uv : points)
                    packed.insert(packed.end(), {uv.x, uv.y, 7.f});
                const TextureSampler sampler(t);
                std::vector<Color> got(points.size());
                sampler.SampleRow(packed.data(), 3, static_cast<int>(points.size()), got.data());
                for (size_t i = 0; i < points.size(); ++i)
                {
                    const Color want = t->Sample(points[i]);
                    for (int ch = 0; ch < 4; ++ch)
                    {
                        // Zero tolerance also means that a NaN result fails, even if both sides
                        // return it, because comparing with NaN is false. The points with NaN or
                        // infinity must therefore give finite colours.
                        const float tolerance = i < approximate ? 1.f / 255.f + 1e-6f : 0.f;
                        ASSERT_NEAR(got[i][ch], want[ch], tolerance)
                            << w << "x" << h << " format " << static_cast<int>(format) << " wrap "
                            << static_cast<int>(wrap) << " point " << i << " channel " << ch
                            << (i >= centres ? " (left to Sample)" : "");
                    }
                }
            }
    // Point filtering and a missing texture answer as Sample does.
    Texture2D* t = Texture2D::Create(4, 4);
    t->Fill({10, 20, 30, 40});
    t->SetFilterMode(FilterMode::Point);
    const float uv[] = {0.3f, 0.6f};
    Color one;
    TextureSampler(t).SampleRow(uv, 2, 1, &one);
    EXPECT_EQ(one, t->Sample({0.3f, 0.6f}));
    // The previous call left a dark colour in one, so reading white proves that the sampler
    // without a texture wrote its answer.
    TextureSampler().SampleRow(uv, 2, 1, &one);
    EXPECT_EQ(one, Color::White());
}
