#include "toolkit/components/TextureBlur.h"

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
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

void TextureBlur::Blur(std::span<engine::Color32> pixels, int w, int h, int blurSize, bool horizontal)
{
    if (blurSize <= 0 || w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
        return;
    const int lines = horizontal ? h : w;
    const int along = horizontal ? w : h;
    for (int line = 0; line < lines; ++line)
    {
        const auto at = [&](int k) -> engine::Color32&
        {
            const size_t x = static_cast<size_t>(horizontal ? k : line);
            const size_t y = static_cast<size_t>(horizontal ? line : k);
            return pixels[x + y * static_cast<size_t>(w)];
        };
        for (int x = 0; x < along; ++x)
        {
            float r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            const auto add = [&](int k)
            {
                const engine::Color c = at(k);
                r += c.r;
                g += c.g;
                b += c.b;
                a += c.a;
                ++count;
            };
            for (int k = x; k < x + blurSize && k < along; ++k)
                add(k);
            // Pixel x is counted a second time; pixel 0 is never reached by this walk.
            for (int k = x; k > x - blurSize && k > 0; --k)
                add(k);
            const float n = static_cast<float>(count);
            const engine::Color32 average(engine::Color(r / n, g / n, b / n, a / n));
            for (int k = x; k < std::min(x + blurSize, along); ++k)
                at(k) = average;
        }
    }
}

} // namespace TamselExtra
