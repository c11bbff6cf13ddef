/*
 * Paints a dirt splash into a texture from a few parameters. An angle-dependent radius gives the
 * outline, a soft step across it gives the coverage, and a hash darkens the inside. All variation
 * comes from the seed, so equal parameters and texture size produce the same picture.
 */
#include "crafting/drawing/StainTextures.h"

#include "engine/content/AssetFields.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureGenerators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// Mixes the three numbers in unsigned arithmetic, where overflow simply wraps, and scales the low
// 16 bits to 0..1, both ends included.
float Hash(int seed, int i, int j)
{
    uint32_t h = static_cast<uint32_t>(seed) * 2654435761u ^ static_cast<uint32_t>(i) * 40503u ^
                 static_cast<uint32_t>(j) * 2246822519u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffu) / 65535.f;
}

void StainBlob(engine::Texture2D& t, engine::AssetFields& p)
{
    engine::Color color(0.35f, 0.25f, 0.15f, 1.f), background = engine::Color::Clear();
    float radius = 0.38f, wobble = 0.2f, grain = 0.25f;
    int lobes = 5, seed = 1;
    p.Read("color", color);
    p.Read("background", background);
    p.Read("radius", radius);
    p.Read("lobes", lobes);
    p.Read("wobble", wobble);
    p.Read("grain", grain);
    p.Read("seed", seed);
    lobes = std::clamp(lobes, 0, 32);
    float phase[3], weight[3];
    for (int k = 0; k < 3; ++k)
    {
        // Each harmonic gets a phase within one full turn and a weight from 0.4 to 1.
        phase[k] = Hash(seed, k, 1) * 6.2831853f;
        weight[k] = 0.4f + Hash(seed, k, 2) * 0.6f;
    }
    const int w = t.Width(), h = t.Height();
    const float texel = 1.f / static_cast<float>(std::max(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Samples at the texel's centre, measured from the middle of the texture: at width 4
            // the columns lie at -0.375, -0.125, 0.125 and 0.375.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
            const float angle = std::atan2(v, u);
            float edge = 0.f;
            // Three harmonics around the lobe count make an uneven splash rather than a flower.
            for (int k = 0; k < 3; ++k)
                edge += weight[k] * std::sin(angle * static_cast<float>(lobes + k * 2 - 1) + phase[k]);
            // The edge sum stays within -3..3, so the defaults keep the radius between 0.38 x 0.7
            // = 0.266 and 0.38 x 1.3 = 0.494, inside the half-width of 0.5.
            const float r = radius * (1.f + wobble * edge / 2.f);
            const float d = std::sqrt(u * u + v * v) - r;
            // Coverage is 0.5 on the outline and reaches 1 or 0 one texel inside or outside it,
            // which smooths the edge.
            const float coverage = std::clamp(0.5f - d / (2.f * texel), 0.f, 1.f);
            // Halving the coordinates gives each 2 x 2 block one shade; a grain of 0.25 keeps the
            // shade between 0.75 and 1.
            const float shade = 1.f - grain * Hash(seed, x / 2, y / 2);
            const engine::Color c(color.r * shade, color.g * shade, color.b * shade, color.a);
            t.SetPixel(x, y,
                       {background.r + (c.r - background.r) * coverage,
                        background.g + (c.g - background.g) * coverage,
                        background.b + (c.b - background.b) * coverage,
                        background.a + (c.a - background.a) * coverage});
        }
}
} // namespace

void StainTextures::RegisterGenerators()
{
    engine::TextureGenerators::Register("StainBlob", &StainBlob);
}
