#include "toolkit/components/TextureBlur.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace TamselExtra
{

void TextureBlur::FastBlur(engine::Texture2D* tex, int radius, int iterations)
{
    if (!engine::IsAlive(tex))
        return;
    std::vector<engine::Color32> pixels = tex->GetPixels32();
    for (int i = 0; i < iterations; ++i)
    {
        Blur(pixels, tex->Width(), tex->Height(), radius, true);
        Blur(pixels, tex->Width(), tex->Height(), radius, false);
    }
    tex->SetPixels32(pixels);
    tex->Apply();
}

namespace
{
// The average of the channels as fractions, back in 8 bits, is sum / count rounded half to even:
// whole 8-bit sums give it without the float error of dividing by 255 and back.
uint8_t Average(uint32_t sum, uint32_t count)
{
    const uint32_t q = sum / count, rest = sum % count;
    return static_cast<uint8_t>(q + (2 * rest > count || (2 * rest == count && (q & 1u)) ? 1u : 0u));
}

// The smear at position x of one line: up to blurSize pixels forward, then back from x while above
// x - blurSize and above 0 (so x counts twice and pixel 0 never in the second walk), written to
// x .. min(x + blurSize, along) - 1. `at(k)` is the line's pixel k.
template <typename At> void SmearAt(int x, int along, int blurSize, At&& at)
{
    uint32_t r = 0, g = 0, b = 0, a = 0, count = 0;
    const auto add = [&](const engine::Color32& c)
    {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        ++count;
    };
    const int end = std::min(x + blurSize, along);
    for (int k = x; k < end; ++k)
        add(at(k));
    for (int k = x; k > x - blurSize && k > 0; --k)
        add(at(k));
    const engine::Color32 avg(Average(r, count), Average(g, count), Average(b, count), Average(a, count));
    for (int k = x; k < end; ++k)
        at(k) = avg;
}
} // namespace

void TextureBlur::Blur(std::span<engine::Color32> pixels, int w, int h, int blurSize, bool horizontal)
{
    if (blurSize <= 0 || w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
        return;
    engine::Color32* data = pixels.data();
    const size_t width = static_cast<size_t>(w);
    if (horizontal)
    {
        for (int y = 0; y < h; ++y)
        {
            engine::Color32* row = data + static_cast<size_t>(y) * width;
            for (int x = 0; x < w; ++x)
                SmearAt(x, w, blurSize, [row](int k) -> engine::Color32& { return row[k]; });
        }
        return;
    }
    // Each column only reads and writes itself, so walking the columns side by side gives the same
    // pixels as one column after the other, and reads memory row by row.
    for (int y = 0; y < h; ++y)
        for (size_t col = 0; col < width; ++col)
            SmearAt(y, h, blurSize,
                    [data, col, width](int k) -> engine::Color32&
                    { return data[static_cast<size_t>(k) * width + col]; });
}

} // namespace TamselExtra
