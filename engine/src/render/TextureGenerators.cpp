/*
 * Fills textures with named patterns whose settings are read from an AssetFields record. A
 * generator starts from defaults, calls Read for each setting and gives Paint a function from a
 * point in 0..1 space to a colour; Dots and Stars go through Grid, which first turns that point
 * into a position within a cell. Soft-edged shapes are described by a signed distance, negative
 * inside, which Coverage turns into 0..1 and Over uses to mix in the background. Register, Has,
 * Run, Create and Names share the one table held by All.
 */
#include "engine/render/TextureGenerators.h"

#include "engine/content/AssetFields.h"
#include "engine/core/Console.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace engine
{
namespace
{
using Generators = std::map<std::string, TextureGenerators::Generator, std::less<>>;

// Paints every texel from a function of its centre in 0..1 texture space.
template <typename Fn> void Paint(Texture2D& t, Fn colorAt)
{
    const int w = t.Width(), h = t.Height();
    std::vector<Color32> texels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The half texel moves the sample to the centre: a width of 4 gives 0.125, 0.375,
            // 0.625 and 0.875, so u and v never reach 0 or 1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            texels[static_cast<size_t>(y) * w + x] = Color32(colorAt(u, v));
        }
    t.SetPixels32(texels);
}

// Coverage of an edge at signed distance d (in texture units) over about one texel: soft edges
// without a supersampling pass.
float Coverage(float d, float texel)
{
    // On the edge the result is 0.5; half a texel inside it reaches 1, and half a texel outside it
    // reaches 0. texel must be above zero and in the same units as d.
    return std::clamp(0.5f - d / texel, 0.f, 1.f);
}

Color Over(const Color& background, const Color& color, float coverage)
{
    // Over a see-through background the edge fades in alpha only, so icons do not get dark fringes.
    if (background.a <= 0.f)
        return Color(color.r, color.g, color.b, color.a * coverage);
    return Color::LerpUnclamped(background, color, coverage);
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    // Unsigned arithmetic wraps on overflow by definition, so the same inputs give the same value
    // on each platform. Changing a constant changes the look of existing noise textures.
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int y, uint32_t seed)
{
    return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.f;
}

// Smooth value noise in 0..1 at a point of a grid `cells` wide, tiling across the texture edge.
float ValueNoise(float u, float v, int cells, uint32_t seed)
{
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // This curve is flat at both ends, so neighbouring cells join without a visible crease. A
    // fraction of 0.25 becomes 0.0625 * 2.5 = 0.15625.
    const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
    // Wrapping the grid index makes the texture tile: with 8 cells, index 8 reads the value of
    // index 0. Adding cells before the second remainder handles negative indices.
    auto at = [&](int i, int j)
    { return Lattice(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

float TexelSize(const Texture2D& t)
{
    // The longer side decides, so a 256x64 texture gives 1/256.
    return 1.f / static_cast<float>(std::max(t.Width(), t.Height()));
}

void Solid(Texture2D& t, AssetFields& p)
{
    Color color = Color::White();
    p.Read("color", color);
    Paint(t, [&](float, float) { return color; });
}

void Gradient(Texture2D& t, AssetFields& p)
{
    Color from = Color::Black(), to = Color::White();
    bool vertical = true;
    p.Read("from", from);
    p.Read("to", to);
    p.Read("vertical", vertical);
    // Row 0 is nearest to from, since v grows with the row.
    Paint(t, [&](float u, float v) { return Color::LerpUnclamped(from, to, vertical ? v : u); });
}

void Noise(Texture2D& t, AssetFields& p)
{
    Color color{0.93f, 0.91f, 0.86f, 1.f};
    float variation = 0.12f;
    int scale = 8;
    int seed = 1;
    p.Read("color", color);
    p.Read("variation", variation);
    p.Read("scale", scale);
    p.Read("seed", seed);
    // Zero cells would make ValueNoise take a remainder by zero.
    scale = std::max(1, scale);
    const uint32_t s = static_cast<uint32_t>(seed);
    Paint(t,
          [&](float u, float v)
          {
              // Three octaves: broad fibre clouds with a fine grain on top.
              const float n = 0.55f * ValueNoise(u, v, scale, s) + 0.3f * ValueNoise(u, v, scale * 4, s + 1) +
                              0.15f * ValueNoise(u, v, scale * 16, s + 2);
              // The octave weights add up to 1, so n stays within 0..1 and k within 1 - variation
              // to 1 + variation; the default 0.12 gives 0.88 to 1.12. Alpha is not varied.
              const float k = 1.f + (n - 0.5f) * 2.f * variation;
              return Color(color.r * k, color.g * k, color.b * k, color.a);
          });
}

void Stripes(Texture2D& t, AssetFields& p)
{
    Color color = Color::White(), background = Color::Clear();
    int count = 4;
    float width = 0.5f, angle = 45.f;
    p.Read("color", color);
    p.Read("background", background);
    p.Read("count", count);
    p.Read("width", width);
    p.Read("angle", angle);
    // At least one stripe also keeps texel above zero, which Coverage divides by.
    count = std::max(1, count);
    const float a = angle * std::numbers::pi_v<float> / 180.f;
    // The direction across the stripes: at angle 0 the pattern changes along u, at 90 along v.
    const float dx = std::cos(a), dy = std::sin(a);
    // Distances below are measured in stripe periods, so the texel size is scaled to match: 4
    // stripes on 256 texels make a texel 1/64 of a period.
    const float texel = TexelSize(t) * static_cast<float>(count);
    Paint(t,
          [&](float u, float v)
          {
              const float along = (u * dx + v * dy) * static_cast<float>(count);
              const float f = along - std::floor(along); // 0..1 across one stripe period
              // The stripe is centred in its period: a width of 0.5 makes d negative for f between
              // 0.25 and 0.75.
              const float d = std::abs(f - 0.5f) - width * 0.5f;
              return Over(background, color, Coverage(d, texel));
          });
}

void Checks(Texture2D& t, AssetFields& p)
{
    Color color = Color::White(), background = Color::Black();
    int count = 4;
    p.Read("color", color);
    p.Read("background", background);
    p.Read("count", count);
    count = std::max(1, count);
    Paint(t,
          [&](float u, float v)
          {
              // u stays below 1, so the cell index is at most count - 1. With count 4, u = 0.3 and
              // v = 0.1 give cells 1 and 0, an odd sum, and so the background.
              const int cx = static_cast<int>(u * static_cast<float>(count));
              const int cy = static_cast<int>(v * static_cast<float>(count));
              return (cx + cy) % 2 == 0 ? color : background;
          });
}

// Shapes repeated on a grid of `count` cells per side; `distance` gives the signed distance from a
// cell-local point (-0.5..0.5) to the shape, in cell units.
template <typename Fn>
void Grid(Texture2D& t, const Color& color, const Color& background, int count, bool staggered, Fn distance)
{
    const float texel = TexelSize(t) * static_cast<float>(count);
    Paint(t,
          [&](float u, float v)
          {
              float x = u * static_cast<float>(count), y = v * static_cast<float>(count);
              if (staggered && static_cast<int>(std::floor(y)) % 2 == 1)
                  x += 0.5f;
              // The position is taken relative to the cell's centre: x = 2.75 gives 0.25. Only the
              // point's own cell is looked at, so a shape that reaches beyond 0.5 is cut off at
              // the cell border.
              const float lx = x - std::floor(x) - 0.5f, ly = y - std::floor(y) - 0.5f;
              return Over(background, color, Coverage(distance(lx, ly), texel));
          });
}

void Dots(Texture2D& t, AssetFields& p)
{
    Color color = Color::White(), background = Color::Clear();
    int count = 4;
    float radius = 0.3f;
    bool staggered = false;
    p.Read("color", color);
    p.Read("background", background);
    p.Read("count", count);
    p.Read("radius", radius);
    p.Read("staggered", staggered);
    Grid(t, color, background, std::max(1, count), staggered,
         [&](float x, float y) { return std::sqrt(x * x + y * y) - radius; });
}

void Stars(Texture2D& t, AssetFields& p)
{
    Color color = Color::White(), background = Color::Clear();
    int count = 3, points = 5;
    float inner = 0.45f, radius = 0.4f;
    p.Read("color", color);
    p.Read("background", background);
    p.Read("count", count);
    p.Read("points", points);
    p.Read("inner", inner);
    p.Read("radius", radius);
    points = std::max(3, points);
    const float sector = 2.f * std::numbers::pi_v<float> / static_cast<float>(points);
    Grid(t, color, background, std::max(1, count), true,
         [&](float x, float y)
         {
             // The outline radius at this angle runs linearly from a tip to the notch between two tips.
             const float r = std::sqrt(x * x + y * y);
             float a = std::atan2(x, y); // 0 points up
             // Taking the absolute angle mirrors the star left to right, and the remainder folds
             // all its points onto one sector, 72 degrees for five points.
             a = std::fmod(std::abs(a), sector);
             const float k = std::abs(a / sector * 2.f - 1.f); // 1 at a tip, 0 at a notch
             // With the defaults a tip lies at 0.4 and a notch, 36 degrees further on, at 0.4 *
             // 0.45 = 0.18.
             const float edge = radius * (inner + (1.f - inner) * k);
             // The gap along the radius is longer than the true distance to a slanted edge, so it
             // is scaled down. Zero stays zero, so the outline does not move; only its softness
             // changes.
             return (r - edge) * 0.8f;
         });
}

void Disc(Texture2D& t, AssetFields& p)
{
    Color color = Color::White(), background = Color::Clear();
    float radius = 0.5f, softness = 0.f;
    p.Read("color", color);
    p.Read("background", background);
    p.Read("radius", radius);
    p.Read("softness", softness);
    const float texel = TexelSize(t);
    Paint(t,
          [&](float u, float v)
          {
              const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) - radius;
              // A positive softness fades inwards from the rim: with radius 0.5 and softness 0.1,
              // a point 0.45 from the centre has d = -0.05 and gets half coverage. Otherwise the
              // edge is about one texel wide.
              const float c = softness > 0.f ? std::clamp(-d / softness, 0.f, 1.f) : Coverage(d, texel);
              return Over(background, color, c);
          });
}

Generators& All()
{
    // Built on the first call, so the table is ready even if Register runs while other static
    // objects are still being set up.
    static Generators generators = {
        {"Solid", &Solid},   {"Gradient", &Gradient}, {"Noise", &Noise}, {"Stripes", &Stripes},
        {"Checks", &Checks}, {"Dots", &Dots},         {"Stars", &Stars}, {"Disc", &Disc},
    };
    return generators;
}
} // namespace

void TextureGenerators::Register(std::string_view name, Generator generator)
{
    // An existing entry of the same name is replaced, the built-in ones included.
    All()[std::string(name)] = std::move(generator);
}

bool TextureGenerators::Has(std::string_view name)
{
    return All().find(name) != All().end();
}

bool TextureGenerators::Run(std::string_view name, Texture2D& texture, AssetFields& parameters)
{
    auto it = All().find(name);
    if (it == All().end())
        return false;
    it->second(texture, parameters);
    return true;
}

Texture2D* TextureGenerators::Create(std::string_view name, int width, int height, Value::Record parameters)
{
    // The name is checked before the texture is created, so an unknown one leaves no unused
    // texture behind, and the result of Run below needs no check.
    if (!Has(name))
    {
        Console::LogError("TextureGenerators: no generator named '" + std::string(name) + "'");
        return nullptr;
    }
    Texture2D* texture = Texture2D::Create(width, height);
    texture->SetName(name);
    AssetFields reader(std::string(name), std::move(parameters), "TextureGenerators");
    Run(name, *texture, reader);
    return texture;
}

std::vector<std::string> TextureGenerators::Names()
{
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, g] : All())
        names.push_back(name);
    return names;
}

} // namespace engine
