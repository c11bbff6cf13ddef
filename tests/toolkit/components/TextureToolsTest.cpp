/*
 * Checks the texture tools and the preview generator against hand-computed pixels, sizes and call
 * orders. Table rows drive the mask ratios and the preview sizes, while the blur is compared with
 * a slow reference that walks the same smear in place. The fixtures own an engine world whose log
 * and frame stepping the tests use, and the preview fixture adds a subject object and a list that
 * records callbacks in order. Timed previews share a static count of queued captures, so the test
 * that queues them steps the world until the count is back at zero.
 */
#include "engine/content/Content.h"
#include "engine/math/Color32.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "toolkit/components/IPreviewComponent.h"
#include "toolkit/components/PreviewGenerator.h"
#include "toolkit/components/TextureBlur.h"
#include "toolkit/components/TextureMask.h"
#include "toolkit/components/TextureUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;
using namespace TamselExtra;

namespace
{
struct TextureTest : ::testing::Test
{
    engine::testing::World world;
    void SetUp() override { world.MakeScene(); }
};

// One step of a mask script: grant free pixels, or mask pixels with an operation.
struct MaskStep
{
    // True turns the step into SetFreeMasked; m and op are then ignored.
    bool free = false;
    // The step covers first up to first + count - 1, so {false, 0, 8} sets pixels 0 to 7 to 1.
    int first = 0;
    int count = 1;
    float m = 1.f;
    TextureMask::MaskOperation op = TextureMask::MaskOperation::Set;
};

struct MaskRow
{
    std::string name;
    float threshold;
    std::vector<MaskStep> steps;
    // Coverage of the pixels that are not free over their number: 8 free and 4 masked of 16 give
    // (12 - 8) / (16 - 8) = 0.5.
    float ratio;
    // ratio over threshold, capped at 1: 0.2 / 0.25 = 0.8, while 1 / 0.5 stays at 1.
    float fullRatio;
    bool fully;
    float count; // cachedMaskedCount
};

struct MaskTable : ::testing::TestWithParam<MaskRow>
{
    engine::testing::World world;
};

using Op = TextureMask::MaskOperation;
} // namespace

TEST_P(MaskTable, RatiosAndCounts)
{
    const MaskRow& row = GetParam();
    TextureMask mask(4, row.threshold);
    // One Modify per step, so a step starts from the coverage the earlier ones left, which is what
    // lets the Shift rows add up. The final false leaves out the upload; the ratios come from the
    // coverage and do not need it.
    for (const MaskStep& s : row.steps)
        mask.Modify(
            [&](TextureMask::Pixels px)
            {
                for (int i = s.first; i < s.first + s.count; ++i)
                    s.free ? mask.SetFreeMasked(i) : mask.Mask(px, i, s.m, s.op);
            },
            false);
    EXPECT_NEAR(mask.maskedRatio(), row.ratio, 1e-5f);
    EXPECT_NEAR(mask.fullMaskedRatio(), row.fullRatio, 1e-5f);
    EXPECT_EQ(mask.fullyMasked(), row.fully);
    EXPECT_NEAR(mask.cachedMaskedCount, row.count, 1e-5f);
}

// Three shifts of 0.3 make 0.9, so the ratio is 0.9 / 16, and dividing by the threshold 0.5 gives
// 0.9 / 8. A fourth shift would reach 1.2 and stops at 1. AllFree leaves no pixel to mask, a 0 / 0
// that has to come out as 1. ZeroThreshold counts as full with nothing masked, since there is no
// threshold to divide by. The lambda at the end puts the row name into the test name, so names
// must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTable,
    ::testing::Values(
        MaskRow{"EightOfSixteen", 0.5f, {{false, 0, 8}}, 0.5f, 1.f, true, 8.f},
        MaskRow{"EightFreeThenFour", 0.5f, {{true, 0, 8}, {false, 8, 4}}, 0.5f, 1.f, true, 12.f},
        MaskRow{"AllFree", 0.5f, {{true, 0, 16}}, 1.f, 1.f, true, 16.f},
        MaskRow{
            "ShiftThrice",
            0.5f,
            {{false, 0, 1, 0.3f, Op::Shift}, {false, 0, 1, 0.3f, Op::Shift}, {false, 0, 1, 0.3f, Op::Shift}},
            0.9f / 16.f,
            0.9f / 8.f,
            false,
            0.9f},
        MaskRow{"ShiftClampsAtOne",
                0.5f,
                {{false, 0, 1, 0.3f, Op::Shift},
                 {false, 0, 1, 0.3f, Op::Shift},
                 {false, 0, 1, 0.3f, Op::Shift},
                 {false, 0, 1, 0.3f, Op::Shift}},
                1.f / 16.f,
                1.f / 8.f,
                false,
                1.f},
        MaskRow{"SetClampsBelowZero", 0.5f, {{false, 0, 4, 0.5f}, {false, 0, 4, -2.f}}, 0.f, 0.f, false, 0.f},
        MaskRow{"MaxKeepsTheHigher",
                0.25f,
                {{false, 0, 4, 0.8f}, {false, 0, 4, 0.4f, Op::Max}},
                3.2f / 16.f,
                0.8f,
                false,
                3.2f},
        MaskRow{"MinKeepsTheLower",
                0.25f,
                {{false, 0, 4, 0.8f}, {false, 0, 4, 0.4f, Op::Min}},
                1.6f / 16.f,
                0.4f,
                false,
                1.6f},
        MaskRow{"ZeroThreshold", 0.f, {}, 0.f, 1.f, true, 0.f}),
    [](const auto& info) { return info.param.name; });

TEST_F(TextureTest, MaskPixelsIndexChecksAndUploads)
{
    TextureMask mask(4, 0.5f, Color(0, 0, 1, 1));
    ASSERT_NE(mask.tex.Get(), nullptr);
    EXPECT_EQ(mask.tex->GetPixels32()[5], Color32(0, 0, 255, 255)); // filled with the clear colour
    int i = 0;
    // The index is x + y * width, here 1 + 1 * 4 = 5.
    EXPECT_TRUE(mask.GetIndex(1, 1, i));
    EXPECT_EQ(i, 5);
    // A refused position still sets i, so the return value is what counts: (4, 0) gives 4, which
    // is a real index but belongs to the first pixel of the next row.
    EXPECT_FALSE(mask.GetIndex(-1, 0, i));
    EXPECT_EQ(i, -1); // still written
    EXPECT_FALSE(mask.GetIndex(4, 0, i));
    EXPECT_EQ(i, 4);

    mask.Modify([&](TextureMask::Pixels px) { mask.Mask(px, 5, 0.5f, Op::Set); }, false);
    EXPECT_TRUE(mask.dirty);
    EXPECT_EQ(mask.tex->GetPixels32()[5], Color32(0, 0, 255, 255)); // not uploaded yet
    // The first call uploads and clears the dirty state, so the second finds nothing to do.
    EXPECT_TRUE(mask.TryApply());
    EXPECT_FALSE(mask.TryApply());
    EXPECT_EQ(mask.tex->GetPixels32()[5], Color32(127, 0, 0, 127)); // red and alpha: floor(255 * 0.5)
    EXPECT_FLOAT_EQ(mask.GetMask(5), 0.5f);

    // Free pixels leave the texture alone.
    mask.SetFreeMasked(6);
    mask.Apply();
    EXPECT_EQ(mask.tex->GetPixels32()[6], Color32(0, 0, 255, 255));

    // Outside the coverage or the buffer: a logged error, nothing written.
    TextureMask longer(2, 2, 8, 0.5f); // more coverage entries than pixels
    longer.Modify(
        [&](TextureMask::Pixels px)
        {
            // Index 6 fits the 8 coverage entries but not the 2 x 2 = 4 pixels. A check against
            // the coverage alone would let this write run past the pixel buffer; -1 fails at the
            // other end.
            longer.Mask(px, 6, 1.f, Op::Set);
            longer.Mask(px, -1, 1.f, Op::Set);
        },
        true);
    longer.SetFreeMasked(7);
    EXPECT_FLOAT_EQ(longer.GetMask(6), 0.f);
    EXPECT_FLOAT_EQ(longer.cachedMaskedCount, 0.f);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "TextureMask.Mask: index 6 is outside the mask"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "TextureMask.SetFreeMasked: index 7"));

    // Reset clears coverage and free pixels and puts the clear colour back into the texture at
    // once, yet leaves dirty set.
    mask.Reset();
    EXPECT_FLOAT_EQ(mask.cachedMaskedCount, 0.f);
    EXPECT_FLOAT_EQ(mask.freeMaskCount, 0.f);
    EXPECT_TRUE(mask.dirty);
    EXPECT_EQ(mask.tex->GetPixels32()[5], Color32(0, 0, 255, 255));
    mask.Destroy();
    EXPECT_EQ(mask.tex.Get(), nullptr);
}

TEST_F(TextureTest, BlurPassesEdgeCases)
{
    const auto gray = [](uint8_t v) { return Color32(v, v, v, 255); };
    // One row of three, blur size 2: the hand-worked walk of the smear.
    std::vector<Color32> row = {gray(0), gray(90), gray(180)};
    // x = 0 averages 0 and 90 and writes 45 to pixels 0 and 1. x = 1 takes 45 and 180 forwards and
    // 45 again backwards, 270 / 3 = 90, and writes pixels 1 and 2. x = 2 reads 90 three times and
    // stays at 90.
    TextureBlur::Blur(row, 3, 1, 2, true);
    EXPECT_EQ(row, (std::vector<Color32>{gray(45), gray(90), gray(90)}));
    // The same as a column.
    std::vector<Color32> column = {gray(0), gray(90), gray(180)};
    TextureBlur::Blur(column, 1, 3, 2, false);
    EXPECT_EQ(column, row);
    // Size 0 or less changes nothing; so does size 1 (each pixel averaged with itself).
    std::vector<Color32> same = {gray(10), Color32(200, 30, 7, 99), gray(250)};
    const std::vector<Color32> before = same;
    TextureBlur::Blur(same, 3, 1, 0, true);
    TextureBlur::Blur(same, 3, 1, -3, false);
    EXPECT_EQ(same, before);
    Texture2D* tex = Texture2D::Create(3, 1);
    tex->SetPixels32(before);
    // With size 1 the window is the pixel itself, counted twice from x = 1 on, so three rounds
    // return the input exactly.
    TextureBlur::FastBlur(tex, 1, 3);
    EXPECT_EQ(tex->GetPixels32(), before);
    TextureBlur::FastBlur(nullptr, 2, 1); // nothing to do
}

namespace
{
// The smear walked exactly as written, one pixel write at a time, on float channels.
void ReferenceBlur(std::vector<Color32>& px, int w, int h, int size, bool horizontal)
{
    // Works in place: each average overwrites up to size pixels from x on before the walk moves to
    // the next x, so later averages read values that are already smeared. Averaging from an
    // untouched copy of the line would give another result. A horizontal pass walks h lines of w
    // pixels, a vertical one w lines of h.
    const int lines = horizontal ? h : w, along = horizontal ? w : h;
    for (int line = 0; line < lines; ++line)
    {
        const auto at = [&](int k) -> Color32& { return horizontal ? px[k + line * w] : px[line + k * w]; };
        for (int x = 0; x < along; ++x)
        {
            float r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            const auto add = [&](int k)
            {
                const Color c = at(k);
                r += c.r, g += c.g, b += c.b, a += c.a;
                ++count;
            };
            for (int k = x; k < x + size && k < along; ++k)
                add(k);
            // Starts at x again, so x counts twice, and stops before pixel 0, which therefore
            // enters through the forward loop at x = 0 alone. In a long enough line, x = 3 with
            // size 2 adds pixels 3, 4, 3 and 2.
            for (int k = x; k > x - size && k > 0; --k)
                add(k);
            // Exact halves of whole sums are rounded to even, as the runtime's rounding does.
            const auto channel = [count](float sum)
            {
                // Rounding the sum times 255 removes the float error and restores the whole byte
                // sum; otherwise an exact half could be missed below.
                const double v = std::round(static_cast<double>(sum) * 255.0) / count;
                const double f = std::floor(v);
                const double rest = v - f;
                // 2.5 becomes 2 and 3.5 becomes 4, where std::round would give 3 and 4. The
                // tolerance cannot catch a wrong value: with at most 400 pixels counted, the
                // nearest other fraction is more than 0.001 away from a half.
                return static_cast<uint8_t>(
                    std::abs(rest - 0.5) < 1e-9 ? (static_cast<int>(f) % 2 ? f + 1 : f) : std::round(v));
            };
            const Color32 avg(channel(r), channel(g), channel(b), channel(a));
            for (int k = x; k < std::min(x + size, along); ++k)
                at(k) = avg;
        }
    }
}
} // namespace

// Size 128 adds up to 2 * 128 = 256 pixels, at most 256 * 255 = 65280, which fits 16 bits. Size
// 129 can add 258, up to 65790, which does not. Just the 300-pixel line is long enough for a
// window that full. The fixed seed repeats the same pixels on each run, so a failing size can be
// run again.
TEST_F(TextureTest, BlurMatchesTheSmearWalkedPixelByPixel)
{
    uint32_t seed = 7;
    // Sizes past 128 take the path whose sums may pass 16 bits per channel (a 300-pixel line).
    for (const int w : {1, 5, 17, 300})
        for (const int h : {1, 3, 12})
            for (const int size : {1, 2, 3, 4, 9, 30, 129, 200})
            {
                std::vector<Color32> px(static_cast<size_t>(w * h));
                for (Color32& c : px)
                {
                    seed = seed * 1664525u + 1013904223u;
                    c = Color32(seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF, seed & 0xFF);
                }
                for (const bool horizontal : {true, false})
                {
                    std::vector<Color32> expected = px, got = px;
                    ReferenceBlur(expected, w, h, size, horizontal);
                    TextureBlur::Blur(got, w, h, size, horizontal);
                    ASSERT_EQ(got, expected)
                        << w << "x" << h << " size " << size << " horizontal " << horizontal;
                }
            }
}

TEST_F(TextureTest, FastBlurIsItsPassesInTurn)
{
    uint32_t seed = 11;
    // 150 is longer than both sides of the texture, so the forward window is cut at every pixel.
    for (const int size : {3, 150})
    {
        std::vector<Color32> px(static_cast<size_t>(40 * 33));
        for (Color32& c : px)
        {
            seed = seed * 1664525u + 1013904223u;
            c = Color32(seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF, seed & 0xFF);
        }
        Texture2D* tex = Texture2D::Create(40, 33);
        tex->SetPixels32(px);
        TextureBlur::FastBlur(tex, size, 2);
        for (int i = 0; i < 2; ++i)
        {
            // px was the texture's input and now turns into the expectation, smeared in place.
            // Horizontal goes first in each round: the passes round and overwrite as they go, so
            // swapping them may change the bytes.
            TextureBlur::Blur(px, 40, 33, size, true);
            TextureBlur::Blur(px, 40, 33, size, false);
        }
        EXPECT_EQ(tex->GetPixels32(), px) << "size " << size;
        Object::DestroyImmediate(tex);
    }
}

TEST_F(TextureTest, CloneOnEveryPathBlurTrimAndScale)
{
    Texture2D* rgb = Texture2D::Create(4, 2, TextureFormat::RGB8);
    rgb->SetPixel(1, 1, Color(1, 0, 0, 1));
    rgb->SetFilterMode(FilterMode::Point);
    EXPECT_EQ(TextureUtils::CloneTexture(nullptr), nullptr);

    // Readable: duplicated unchanged, the scale ignored.
    Texture2D* copy = TextureUtils::CloneTexture(rgb, 0.5f);
    EXPECT_NE(copy, rgb);
    EXPECT_EQ(copy->Width(), 4);
    EXPECT_EQ(copy->Format(), TextureFormat::RGB8);
    EXPECT_EQ(copy->GetFilterMode(), FilterMode::Point);
    EXPECT_EQ(copy->GetPixels32(), rgb->GetPixels32());

    // Unreadable, unscaled: the raw data, same format, no mip chain.
    rgb->SetReadable(false);
    Texture2D* raw = TextureUtils::CloneTexture(rgb);
    EXPECT_EQ(raw->Format(), TextureFormat::RGB8);
    EXPECT_FALSE(raw->MipChain());
    EXPECT_EQ(raw->GetPixels32(), rgb->GetPixels32());

    // Scaled or forced readable: drawn and read back, RGBA with the mip flag.
    Texture2D* solid = Texture2D::Create(8, 4);
    solid->Fill(Color32(0, 255, 0, 255));
    solid->SetReadable(false);
    // The source is unreadable, so here the scale counts: 8 x 4 at 0.5 is 4 x 2, and index 3 is
    // the end of the first row.
    Texture2D* half = TextureUtils::CloneTexture(solid, 0.5f);
    EXPECT_EQ(half->Width(), 4);
    EXPECT_EQ(half->Height(), 2);
    EXPECT_EQ(half->Format(), TextureFormat::RGBA8);
    EXPECT_TRUE(half->MipChain());
    EXPECT_EQ(half->GetPixels32()[3], Color32(0, 255, 0, 255));
    EXPECT_EQ(solid->GetFilterMode(), FilterMode::Bilinear); // put back after the draw
    Texture2D* forced = TextureUtils::CloneTexture(solid, 1.f, true);
    EXPECT_EQ(forced->Width(), 8);
    EXPECT_EQ(forced->GetPixels32()[0], Color32(0, 255, 0, 255));

    // Blur copy: a clone, then the smear.
    Texture2D* line = Texture2D::Create(3, 1);
    line->SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, {90, 90, 90, 255}, {180, 180, 180, 255}});
    Texture2D* blurred = TextureUtils::CreateBlurTexture(line, 2, 1);
    EXPECT_NE(blurred, line);
    EXPECT_EQ(blurred->GetPixels32()[0], Color32(45, 45, 45, 255));
    EXPECT_EQ(line->GetPixels32()[0], Color32(0, 0, 0, 255));

    // Trim: the box of visible pixels; a fully transparent texture gives none.
    Texture2D* sparse = Texture2D::Create(6, 5);
    EXPECT_EQ(TextureUtils::TrimTexture(sparse), nullptr);
    sparse->SetPixel(1, 1, Color(1, 0, 0, 1));
    sparse->SetPixel(3, 2, Color(0, 0, 1, 0.5f));
    // The visible pixels span x 1 to 3 and y 1 to 2, a box of 3 x 2. Its index 0 is the old (1,
    // 1), and index 5 = 2 + 1 * 3 is the old (3, 2).
    Texture2D* trimmed = TextureUtils::TrimTexture(sparse);
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->Width(), 3);
    EXPECT_EQ(trimmed->Height(), 2);
    EXPECT_EQ(trimmed->GetPixels32()[0], Color32(255, 0, 0, 255));
    EXPECT_EQ(trimmed->GetPixels32()[5].b, 255);
    int made = 0;
    Texture2D* viaCreation = TextureUtils::TrimTexture(sparse,
                                                       [&](int w, int h)
                                                       {
                                                           ++made;
                                                           return Texture2D::Create(w, h);
                                                       });
    EXPECT_EQ(made, 1);
    EXPECT_EQ(viaCreation->Width(), 3);

    // Content scale: halved about the centre, the rest in the default colour.
    Texture2D* full = Texture2D::Create(4, 4);
    full->Fill(Color32(255, 255, 255, 255));
    Texture2D* scaled = TextureUtils::ScaleTextureContent(full, 0.5f, std::nullopt, Color(1, 0, 0, 1));
    EXPECT_EQ(scaled->Width(), 4);
    // The white content shrinks to the middle 2 x 2, pixels 1 and 2 each way, so (0, 0) shows the
    // fill colour and (2, 2) stays white. At scale 2 the content covers the whole frame.
    EXPECT_EQ(scaled->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(scaled->GetPixel(2, 2), Color(1, 1, 1, 1));
    EXPECT_EQ(TextureUtils::ScaleTextureContent(full, 2.f)->GetPixel(0, 0), Color(1, 1, 1, 1));

    // The clear texture: one transparent pixel, made once.
    Texture2D* clear = TextureUtils::ClearTexture();
    // Both calls return the same pointer, so callers share this texture and must not destroy or
    // repaint it.
    EXPECT_EQ(clear, TextureUtils::ClearTexture());
    EXPECT_EQ(clear->GetPixels32(), std::vector<Color32>{Color32(0, 0, 0, 0)});
}

// A 2 x 1 RGBA8 texture takes 2 * 1 * 4 = 8 bytes, even with the mip flag set. Three bytes are
// refused with a logged error, and the pixels loaded before must survive that.
TEST_F(TextureTest, RawLoadRefusesAnotherSizeAndCopyKeepsTheMipFlag)
{
    Texture2D* t = Texture2D::Create(2, 1, TextureFormat::RGBA8, true);
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(t->LoadRawTextureData(bytes));
    EXPECT_EQ(t->GetPixels32()[1], Color32(5, 6, 7, 8));
    EXPECT_FALSE(t->LoadRawTextureData(std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(t->GetPixels32()[0], Color32(1, 2, 3, 4));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "LoadRawTextureData"));
    Texture2D* c = Texture2D::Copy(*t);
    EXPECT_TRUE(c->MipChain());
    EXPECT_EQ(c->GetPixels32(), t->GetPixels32());
}

namespace
{
struct SizeRow
{
    std::string name;
    PreviewGenerator::ImageSizeType type;
    Vector3 size;
    int w;
    int h;
};
struct PreviewSizes : ::testing::TestWithParam<SizeRow>
{
};
using IST = PreviewGenerator::ImageSizeType;
} // namespace

TEST_P(PreviewSizes, PerSizingModeWithTheCap)
{
    const SizeRow& row = GetParam();
    // Pixels per unit and the cap keep their defaults, which the rows rely on being 32 and 2048: 2
    // * 32 = 64, while 128 * 32 = 4096 is cut to 2048.
    PreviewGenerator g;
    g.sizingType = row.type;
    g.width = 256;
    g.height = 128;
    const Vector2Int s = g.GetImageSize(Bounds(Vector3(), row.size));
    EXPECT_EQ(s.x, row.w);
    EXPECT_EQ(s.y, row.h);
}

// Fit takes the smaller of the two scales and Fill the larger: a 1 x 4 box has 256 / 1 = 256 and
// 128 / 4 = 32, so Fit gives 32 x 128 and Fill 256 x 1024. The cap shrinks both sides together:
// 4096 x 512 becomes 2048 x 256, and 256 x 10240 becomes 51.2 x 2048, rounded up to 52. Stretch
// ignores the box. A side of zero ends as 1 pixel, so an empty box still gives a valid image size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PreviewSizes,
    ::testing::Values(SizeRow{"PixelsPerUnit", IST::PixelsPerUnit, {2.f, 1.5f, 1}, 64, 48},
                      SizeRow{"PixelsPerUnitCapped", IST::PixelsPerUnit, {128, 16, 1}, 2048, 256},
                      SizeRow{"FitWide", IST::Fit, {4, 1, 1}, 256, 64},
                      SizeRow{"FitTall", IST::Fit, {1, 4, 1}, 32, 128},
                      SizeRow{"FillTall", IST::Fill, {1, 4, 1}, 256, 1024},
                      SizeRow{"FillCapped", IST::Fill, {1, 40, 1}, 52, 2048},
                      SizeRow{"Stretch", IST::Stretch, {1, 40, 1}, 256, 128},
                      SizeRow{"FlatFit", IST::Fit, {3, 0, 0}, 256, 1},
                      SizeRow{"EmptyFill", IST::Fill, {0, 0, 0}, 1, 1},
                      SizeRow{"EmptyPixelsPerUnit", IST::PixelsPerUnit, {0, 0, 0}, 1, 1}),
    [](const auto& info) { return info.param.name; });

namespace
{
// Records the preview calls and turns its object's material blue for the shot.
class PreviewListener : public Component, public IPreviewComponent
{
  public:
    std::vector<std::string>* log = nullptr;
    void OnPreviewCapturing(PreviewGenerator&) override { log->push_back("capturing"); }
    void OnPreviewCaptured(PreviewGenerator&) override { log->push_back("captured"); }
};

struct PreviewTest : TextureTest
{
    std::vector<std::string> log;
    void SetUp() override
    {
        TextureTest::SetUp();
        engine::RegisterEngineTypes(); // clones go through the registered fields
    }
    // Builds the object to photograph. The 2 x 1 quad gives 64 x 32 pixels at 32 per unit, the
    // colour has three different channels so that a swap would show, and the position is off the
    // origin so that a missing move back would show.
    SceneObject* Subject(Mesh* mesh = MeshShapes::Quad({2, 1}))
    {
        SceneObject* go = SceneObject::Create("subject");
        go->GetTransform()->SetPosition({1, 2, 3});
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        Material* m = Material::Create("Unlit/Color");
        m->SetColor(Color(1, 0.5f, 0, 1));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
        go->AddComponent<PreviewListener>()->log = &log;
        return go;
    }
};
} // namespace

TEST_F(PreviewTest, InstantCapturePhotographsAndPutsTheObjectBack)
{
    SceneObject* go = Subject();
    PreviewGenerator g;
    g.OnPreCaptured([&](SceneObject* o) { log.push_back("pre " + o->Name()); })
        .OnCaptured([&](Texture2D* t) { log.push_back(t ? "done" : "none"); });
    Texture2D* tex = g.CreatePreview(go);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"pre subject", "capturing", "captured", "done"}));
    EXPECT_EQ(tex->Width(), 64);
    EXPECT_EQ(tex->Height(), 32);
    EXPECT_EQ(tex->Format(), TextureFormat::RGBA8);
    EXPECT_EQ(tex->GetFilterMode(), FilterMode::Point);
    // Row 16, column 32: the middle of the quad. Green 0.5 is 127.5 in bytes, hence the tolerance
    // of 1.
    const Color32 centre = tex->GetPixels32()[16 * 64 + 32];
    EXPECT_EQ(centre.r, 255);
    EXPECT_NEAR(centre.g, 128, 1);
    EXPECT_EQ(centre.b, 0);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(go->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(PreviewGenerator::LatePreviewQueued, 0);
    // The helper objects are looked for after a frame has run, not straight after CreatePreview
    // returns.
    world.Step();
    EXPECT_EQ(SceneObject::Find("Preview generator camera"), nullptr);
    EXPECT_EQ(SceneObject::Find("Preview dummy"), nullptr);

    // A picture for a person to look at.
    PngImage image;
    image.width = tex->Width();
    image.height = tex->Height();
    image.channels = 4;
    image.pixels.assign(tex->RawData(), tex->RawData() + tex->RawSize());
    std::filesystem::create_directories("ui-screenshots");
    EXPECT_TRUE(PngCodec::WriteFile("ui-screenshots/preview-generator.png", image));

    // A solid background makes an RGB picture on that colour; a clone leaves the object where it is.
    PreviewGenerator solid = PreviewGenerator::Default.Copy();
    solid.transparentBackground = false;
    solid.sizingType = IST::Stretch;
    solid.width = 20;
    solid.height = 20;
    SceneObject* ball = Subject(MeshShapes::Sphere(0.5f));
    Texture2D* rgb = solid.CreatePreview(ball, true);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->Format(), TextureFormat::RGB8);
    EXPECT_NEAR(rgb->GetPixel(0, 0).r, 0.3f, 0.01f); // a corner outside the ball
    EXPECT_EQ(rgb->Width(), 20);
    EXPECT_EQ(ball->GetTransform()->Position(), Vector3(1, 2, 3));
    world.Step();
    EXPECT_EQ(SceneObject::FindObjectsOfType<MeshRenderer>(false).size(), 2u); // the clone is gone
}

// A timed capture returns null at once and hands its picture to the callback later; until then the
// object stays away from its own position.
TEST_F(PreviewTest, TimedCapturesWaitAndReportThroughTheCallback)
{
    SceneObject* go = Subject();
    struct Row
    {
        PreviewGenerator::CaptureTiming timing;
        float counter;
        int framesBefore; // frames stepped with no capture yet
    };
    world.Step();
    // The half-second rows must stay silent for 29 frames and deliver within the next two, which
    // fits 30 frames at 60 a second. NextFrame with a counter of 3 stays silent for 2. EndOfFrame
    // gets no silent frames, so its first check comes before a step.
    for (const Row& r : {Row{PreviewGenerator::CaptureTiming::NextFrame, 3.f, 2},
                         Row{PreviewGenerator::CaptureTiming::NextSecond, 0.5f, 29},
                         Row{PreviewGenerator::CaptureTiming::NextSecondRealtime, 0.5f, 29},
                         Row{PreviewGenerator::CaptureTiming::EndOfFrame, 0.f, 0}})
    {
        Texture2D* got = nullptr;
        PreviewGenerator g;
        g.SetTiming(r.timing, r.counter).OnCaptured([&](Texture2D* t) { got = t; });
        EXPECT_EQ(g.CreatePreview(go), nullptr);
        EXPECT_EQ(PreviewGenerator::LatePreviewQueued, 1);
        EXPECT_NE(go->GetTransform()->Position(), Vector3(1, 2, 3)); // waiting at the preview spot
        world.Step(r.framesBefore);
        EXPECT_EQ(got, nullptr) << static_cast<int>(r.timing);
        world.Step(2);
        ASSERT_NE(got, nullptr) << static_cast<int>(r.timing);
        EXPECT_EQ(PreviewGenerator::LatePreviewQueued, 0);
        EXPECT_EQ(go->GetTransform()->Position(), Vector3(1, 2, 3));
    }

    // Two parallel captures stand apart by the offset.
    PreviewGenerator a;
    a.SetTiming(PreviewGenerator::CaptureTiming::NextFrame, 1.f);
    SceneObject* other = Subject();
    // Both subjects start at the same position and are compared before a step, while they wait at
    // their preview spots. Once captured they are put back, and the offset would be gone.
    a.CreatePreview(go);
    a.CreatePreview(other);
    EXPECT_EQ(other->GetTransform()->Position() - go->GetTransform()->Position(), Vector3(100, 100, 0));
    world.Step(3);
    EXPECT_EQ(PreviewGenerator::LatePreviewQueued, 0);
}

// With its renderer disabled the subject shows nothing. The callback still runs once, with null,
// so code waiting for it gets an answer, while the preview listener is not called.
TEST_F(PreviewTest, NothingToPhotographGivesNoPicture)
{
    SceneObject* go = Subject();
    go->GetComponent<MeshRenderer>()->SetEnabled(false);
    int calls = 0;
    // A non-null marker that is never dereferenced; without it the null check below would pass
    // even if the callback had not run.
    Texture2D* passed = reinterpret_cast<Texture2D*>(1);
    PreviewGenerator g;
    g.OnCaptured(
        [&](Texture2D* t)
        {
            ++calls;
            passed = t;
        });
    EXPECT_FALSE(PreviewGenerator::CanCreatePreview(go));
    EXPECT_EQ(g.CreatePreview(go), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(passed, nullptr);
    EXPECT_FALSE(PreviewGenerator::CanCreatePreview(nullptr));
    EXPECT_TRUE(log.empty());
}

// The box has centre (1, 2, 3) and size (4, 2, 6). Half its height gives the orthographic size 1,
// and 4 / 2 the aspect 2. It spans z 0 to 6; the camera stands 2 in front at z -2, and the far
// plane at 10 reaches z 8, 2 behind the back.
TEST_F(PreviewTest, PreviewCameraFramesTheBoundsAndAFlatBoxGetsAnAspectOfOne)
{
    PreviewGenerator g;
    Camera* cam = g.CreatePreviewCamera(Bounds(Vector3(1, 2, 3), Vector3(4, 2, 6)));
    EXPECT_EQ(cam->GetSceneObject()->Name(), "Preview generator camera");
    EXPECT_EQ(cam->Name(), "Preview generator camera");
    EXPECT_FALSE(cam->Enabled());
    EXPECT_TRUE(cam->Orthographic());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 1.f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.f);
    EXPECT_FLOAT_EQ(cam->NearClipPlane(), 0.01f);
    EXPECT_FLOAT_EQ(cam->FarClipPlane(), 10.f);
    EXPECT_EQ(cam->GetTransform()->Position(), Vector3(1, 2, -2));
    EXPECT_EQ(cam->BackgroundColor(), Color(0, 0, 0, 0));
    // A height of 0 would make the aspect 4 / 0, so it falls back to 1.
    Camera* flat = g.CreatePreviewCamera(Bounds(Vector3(), Vector3(4, 0, 0)));
    EXPECT_FLOAT_EQ(flat->Aspect(), 1.f);
}
