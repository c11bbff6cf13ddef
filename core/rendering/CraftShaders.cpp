#include "core/rendering/CraftShaders.h"

#include "core/rendering/ShaderLibrary.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
using engine::Color;
using engine::Shader;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

float Saturate(float v)
{
    return std::clamp(v, 0.f, 1.f);
}

float Luma(const Color& c)
{
    return c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
}

Color Mix(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Rgb(const Color& c, float a)
{
    return {c.r, c.g, c.b, a};
}

Vector3 Xyz(const Vector4& v)
{
    return {v.x, v.y, v.z};
}

// Vector3::Normalized inline, for the per-pixel stages.
[[gnu::always_inline]] inline Vector3 Unit(Vector3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.00001f ? v / length : Vector3();
}

int Id(const char* name)
{
    return Shader::PropertyToId(name);
}

float Fract(float v)
{
    return v - std::floor(v);
}

/// The scene's light, or a key light from the upper left front when the scene has none, so the
/// crafting table never draws flat.
struct Lighting
{
    Vector3 toLight;
    Color light, ambient;

    explicit Lighting(const engine::ShaderContext& c) : toLight(-c.lightDirection), light(c.lightColor)
    {
        ambient = c.ambientColor;
        if (light.r + light.g + light.b <= 0.f || toLight.SqrMagnitude() < 1e-6f)
        {
            // Without a scene light the table is lit from the upper left front with a soft fill.
            toLight = Vector3(-0.45f, 0.7f, -0.55f).Normalized();
            light = {0.8f, 0.79f, 0.76f, 1.f};
            ambient = {std::max(ambient.r, 0.42f), std::max(ambient.g, 0.42f), std::max(ambient.b, 0.45f),
                       1.f};
        }
    }
};

/// The paper under a pixel: its bilinear colour and the slope of its brightness per texel, from one
/// 2 x 2 gather (the paper always repeats) instead of three filtered samples.
struct PaperTexel
{
    Color color;
    float luma, du, dv;
};

PaperTexel GatherPaper(const engine::Texture& t, Vector2 uv)
{
    const int w = t.Width(), h = t.Height();
    const uint8_t* data = t.RawData();
    if (!data || w <= 0 || h <= 0 || !std::isfinite(uv.x) || !std::isfinite(uv.y))
        return {Color::White(), 1.f, 0.f, 0.f};
    const float fx = (uv.x - std::floor(uv.x)) * static_cast<float>(w) - 0.5f;
    const float fy = (uv.y - std::floor(uv.y)) * static_cast<float>(h) - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    // fx and fy lie in -0.5 .. size - 0.5, so x0 and y0 are -1 .. size - 1.
    const int x0 = x0f < 0.f ? w - 1 : std::min(w - 1, static_cast<int>(x0f));
    const int y0 = y0f < 0.f ? h - 1 : std::min(h - 1, static_cast<int>(y0f));
    const int x1 = x0 + 1 == w ? 0 : x0 + 1, y1 = y0 + 1 == h ? 0 : y0 + 1;
    const int bpp = t.BytesPerTexel();
    auto at = [&](int x, int y)
    {
        const uint8_t* p =
            data + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * bpp;
        return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f);
    };
    const Color c00 = at(x0, y0), c10 = at(x1, y0), c01 = at(x0, y1), c11 = at(x1, y1);
    const float l00 = Luma(c00), l10 = Luma(c10), l01 = Luma(c01), l11 = Luma(c11);
    const Color color = Mix(Mix(c00, c10, tx), Mix(c01, c11, tx), ty);
    return {color, Luma(color), (l10 - l00) * (1.f - ty) + (l11 - l01) * ty,
            (l01 - l00) * (1.f - tx) + (l11 - l10) * tx};
}

// Lattice value noise in -1..1 with its gradient; the crumple of fresh paper is built from it.
float Lattice(int x, int y, int z)
{
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(z) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.f;
}

float Noise(Vector3 p, Vector3& gradient)
{
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
    const float tx = p.x - fx, ty = p.y - fy, tz = p.z - fz;
    const float u = tx * tx * (3.f - 2.f * tx), v = ty * ty * (3.f - 2.f * ty),
                w = tz * tz * (3.f - 2.f * tz);
    const float du = 6.f * tx * (1.f - tx), dv = 6.f * ty * (1.f - ty), dw = 6.f * tz * (1.f - tz);
    const float a = Lattice(x, y, z), b = Lattice(x + 1, y, z), c = Lattice(x, y + 1, z),
                d = Lattice(x + 1, y + 1, z), e = Lattice(x, y, z + 1), f = Lattice(x + 1, y, z + 1),
                g = Lattice(x, y + 1, z + 1), h = Lattice(x + 1, y + 1, z + 1);
    const float k1 = b - a, k2 = c - a, k3 = e - a, k4 = a - b - c + d, k5 = a - c - e + g,
                k6 = a - b - e + f, k7 = -a + b + c - d + e - f - g + h;
    gradient = {du * (k1 + k4 * v + k6 * w + k7 * v * w), dv * (k2 + k5 * w + k4 * u + k7 * w * u),
                dw * (k3 + k6 * u + k5 * v + k7 * u * v)};
    return a + k1 * u + k2 * v + k3 * w + k4 * u * v + k5 * v * w + k6 * w * u + k7 * u * v * w;
}

/// One straight fold of the sheet: a plane through the ball and the sharpness of its crease.
struct Fold
{
    Vector3 normal;
    float offset;
};

constexpr int FoldCount = 9;

const std::array<Fold, FoldCount>& Folds()
{
    static const std::array<Fold, FoldCount> folds = []
    {
        std::array<Fold, FoldCount> out{};
        for (int i = 0; i < FoldCount; ++i)
        {
            const Vector3 n(Lattice(i, 1, 7), Lattice(i, 2, 7), Lattice(i, 3, 7));
            out[static_cast<size_t>(i)] = {n.SqrMagnitude() > 1e-4f ? n.Normalized() : Vector3(0.f, 1.f, 0.f),
                                           0.3f * Lattice(i, 4, 7)};
        }
        return out;
    }();
    return folds;
}

/// How crumpled paper stands off its ball, in model units for balls about one unit across, with its
/// gradient: straight creases where the sheet was folded (flat facets between them) and a finer
/// wrinkle. The creases are softened a little, so neighbouring vertices never flip their normals.
float Crumple(Vector3 p, Vector3& gradient)
{
    gradient = {};
    float value = 0.f;
    for (const Fold& fold : Folds())
    {
        const float side = Vector3::Dot(p, fold.normal) - fold.offset;
        const float soft = std::sqrt(side * side + 0.0001f);
        value += soft;
        // The facets tilt more than the fold displaces: a sheet creased this hard would not close
        // into a ball.
        gradient = gradient + fold.normal * (3.5f * side / soft);
    }
    Vector3 g;
    const float n = Noise(p * 6.f + Vector3(17.3f, 0.f, 0.f), g);
    const float soft = std::sqrt(n * n + 0.02f);
    value += 0.3f * soft;
    gradient = gradient + g * (n / soft * 0.1f * 6.f);
    // Centred near zero over a ball of radius 0.5.
    return value - 2.5f;
}

// The crafted model. Varyings: 0-2 world normal, 3-5 world position, 6-7 uv0, 8 hammer, 9 polish,
// 10-13 paint rgb and coverage.
struct ModelProgram final : engine::PixelProgram<ModelProgram>
{
    // How far fresh paper stands off its round shape, and how hard its folds bend the light.
    static constexpr float CrumpleDepth = 0.012f;
    static constexpr float FoldSlope = 0.1f;
    // Paper and pattern repeats around and along the ball: square texels on a round ball, and the
    // seams of a sheet that does not tile fall on the back meridian and the poles.
    static constexpr float TileU = 2.f, TileV = 1.f;

    engine::Matrix4x4 mvp, model, normalMatrix;
    Vector3 camera, up;
    Lighting lighting;
    Color mainColor, tint, shade;
    float revealAngle, revealShare;
    const engine::Texture* paper;
    engine::TextureSampler pattern;

    explicit ModelProgram(const engine::ShaderContext& c)
        : mvp(c.modelViewProjection), model(c.model), normalMatrix(c.model.Inverse().Transpose()),
          camera(c.cameraPosition), up(Xyz(c.model.GetColumn(1)).Normalized()), lighting(c),
          mainColor(c.GetColor(Id("_MainColor"), Color::White())),
          tint(c.GetColor(Id("_ColorTint"), Color::White())),
          shade(c.GetColor(Id("_DiffuseColor"), Color::White())),
          revealAngle(c.GetFloat(Id("_AngleParterShow"), -185.f)),
          revealShare(Saturate(c.GetFloat(Id("_ParternPercent"), 0.f))), paper(c.GetTexture(Id("_MainTex"))),
          pattern(c.GetTexture(Id("_Partern")))
    {
        if (up.SqrMagnitude() < 1e-6f)
            up = {0.f, 1.f, 0.f};
    }

    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        // Work channels keep blue and alpha at 0; a mesh without them (white) draws as smooth, matte
        // paper, as the shop's previews show it.
        const bool worked = in.color.b < 0.5f && in.color.a < 0.5f;
        const float hammer = worked ? Saturate(in.color.r) : 1.f;
        const float polish = worked ? Saturate(in.color.g) : 0.f;
        const float crumple = 1.f - hammer;
        Vector3 position = in.position;
        Vector3 normal = Unit(in.normal);
        if (crumple > 0.f)
        {
            // Untouched paper is crumpled: pushed off its round shape along the folds, its normal
            // tilted by the folds' slope; the hammer presses both back.
            Vector3 gradient;
            const float fold = Crumple(in.position, gradient);
            position = position + normal * (CrumpleDepth * crumple * fold);
            const Vector3 along = gradient - normal * Vector3::Dot(gradient, normal);
            normal = Unit(normal - along * (FoldSlope * crumple));
        }
        out.clip = mvp * Vector4(position, 1.f);
        const Vector4 n = normalMatrix * Vector4(normal, 0.f);
        const Vector4 world = model * Vector4(position, 1.f);
        float* v = out.varyings;
        v[0] = n.x;
        v[1] = n.y;
        v[2] = n.z;
        v[3] = world.x;
        v[4] = world.y;
        v[5] = world.z;
        v[6] = in.uv[0].x;
        v[7] = in.uv[0].y;
        v[8] = hammer;
        v[9] = polish;
        v[10] = in.uv[1].x;
        v[11] = in.uv[1].y;
        v[12] = in.uv[1].z;
        v[13] = in.uv[1].w;
    }

    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        const float* v = in.varyings;
        Vector3 normal = Unit(Vector3(v[0], v[1], v[2]));
        if (!in.frontFacing)
            normal = -normal;
        const Vector3 toCamera = Unit(camera - Vector3(v[3], v[4], v[5]));
        const float hammer = Saturate(v[8]);
        const float polish = Saturate(v[9]);
        const Vector2 uv(v[6] * TileU, v[7] * TileV);

        Color albedo = mainColor;
        float paperLuma = 1.f;
        if (paper)
        {
            // The paper's own relief: its brightness read as height. Fresh paper shows it strongly,
            // hammered paper faintly, polished paper barely.
            const PaperTexel texel = GatherPaper(*paper, uv);
            paperLuma = texel.luma;
            const float du = texel.du, dv = texel.dv;
            const float relief = 3.75f * (1.f - 0.7f * hammer) * (1.f - 0.6f * polish);
            Vector3 tangent = Vector3::Cross(up, normal);
            if (tangent.SqrMagnitude() < 1e-4f)
                tangent = Vector3::Cross(Vector3(1.f, 0.f, 0.f), normal);
            tangent = Unit(tangent);
            const Vector3 bitangent = Vector3::Cross(normal, tangent);
            normal = Unit(normal - (tangent * du + bitangent * dv) * relief);
            albedo = texel.color;
        }
        albedo = albedo * tint;

        // Paint covers by its coverage; the paper's grain still shows a little through it.
        const float coverage = Saturate(v[13]);
        if (coverage > 0.f)
        {
            const float grain = 0.82f + 0.18f * paperLuma;
            const Color paint(v[10] * grain, v[11] * grain, v[12] * grain, 1.f);
            albedo = Mix(albedo, paint, coverage);
        }

        // The pattern shows where the reveal angle has passed: the angle around the ball's up axis
        // runs with u from -180 to 180 degrees; a whole-ball share can show it everywhere.
        if (pattern)
        {
            const float angle = (v[6] - 0.5f) * 360.f;
            const float revealed = std::max(Saturate((revealAngle - angle) / 8.f + 0.5f), revealShare);
            if (revealed > 0.f)
            {
                const Color ink = pattern.Sample({Fract(uv.x), Fract(uv.y)});
                albedo = Mix(albedo, Rgb(ink, 1.f), Saturate(ink.a) * revealed);
            }
        }

        const Lighting& l = lighting;
        const float ndotl = Vector3::Dot(normal, l.toLight);
        // Hammered paper lies round and even: the light wraps it a little more softly.
        const float wrap = 0.15f * hammer;
        const float diffuse = Saturate((ndotl + wrap) / (1.f + wrap));
        const Color shadow = Mix(Color::White(), shade, 0.45f);
        Color c{albedo.r * (l.ambient.r * shadow.r + l.light.r * diffuse),
                albedo.g * (l.ambient.g * shadow.g + l.light.g * diffuse),
                albedo.b * (l.ambient.b * shadow.b + l.light.b * diffuse), 1.f};

        // Polish: a tight highlight and a rim that grow with the green channel.
        if (polish > 0.f)
        {
            const Vector3 halfway = Unit(l.toLight + toCamera);
            const float ndoth = std::max(0.f, Vector3::Dot(normal, halfway));
            // Schlick's stand-in for pow(ndoth, power): one division instead of a log and an exp.
            const float power = 12.f + 60.f * polish;
            const float spec = ndoth / (power - power * ndoth + ndoth) * polish * 0.95f;
            const float edge = 1.f - Saturate(Vector3::Dot(normal, toCamera));
            const float rim = edge * edge * edge * 0.3f * polish;
            c = {c.r + l.light.r * spec + rim, c.g + l.light.g * spec + rim, c.b + l.light.b * spec + rim,
                 1.f};
        }
        out = {Saturate(c.r), Saturate(c.g), Saturate(c.b), 1.f};
        return true;
    }
};

// Varyings 0-2 world normal, 3-4 uv0, 5-8 vertex colour: the layout of the paper roll and the can.
void NormalUvColorVertex(const engine::Matrix4x4& mvp, const engine::Matrix4x4& normalMatrix,
                         const engine::VertexInput& in, engine::VertexOutput& out)
{
    out.clip = mvp * Vector4(in.position, 1.f);
    const Vector4 n = normalMatrix * Vector4(in.normal, 0.f);
    float* v = out.varyings;
    v[0] = n.x;
    v[1] = n.y;
    v[2] = n.z;
    v[3] = in.uv[0].x;
    v[4] = in.uv[0].y;
    v[5] = in.color.r;
    v[6] = in.color.g;
    v[7] = in.color.b;
    v[8] = in.color.a;
}

// The paper roll and its strip. Varyings: 0-2 world normal, 3-4 uv0, 5-8 vertex colour.
struct PaperRollProgram final : engine::PixelProgram<PaperRollProgram>
{
    engine::Matrix4x4 mvp, normalMatrix;
    Lighting lighting;
    Color color, mainColor, ambient;
    float maxX, moveX;
    engine::TextureSampler texture;

    explicit PaperRollProgram(const engine::ShaderContext& c)
        : mvp(c.modelViewProjection), normalMatrix(c.model.Inverse().Transpose()), lighting(c),
          color(c.GetColor(Id("_Color"), Color::White())),
          mainColor(c.GetColor(Id("_MainColor"), Color::White())),
          ambient(c.GetColor(Id("_AmbientColor"), lighting.ambient)), maxX(c.GetFloat(Id("_MaxXShow"), 1e9f)),
          moveX(c.GetFloat(Id("_MoveX"), 0.f)), texture(c.GetTexture(Id("_MainTex")))
    {
    }

    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        NormalUvColorVertex(mvp, normalMatrix, in, out);
    }

    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        const float* v = in.varyings;
        // The strip is unrolled up to _MaxXShow along u; the rest is still on the roll.
        if (v[3] > maxX)
            return false;
        Color albedo = Color(v[5], v[6], v[7], v[8]) * color * mainColor;
        if (texture)
            albedo = albedo * texture.Sample({v[3] + moveX, v[4]});
        Vector3 normal = Unit(Vector3(v[0], v[1], v[2]));
        if (!in.frontFacing)
            normal = -normal;
        const float diffuse = Saturate(Vector3::Dot(normal, lighting.toLight));
        const Color& l = lighting.light;
        out = {Saturate(albedo.r * (ambient.r + l.r * diffuse)),
               Saturate(albedo.g * (ambient.g + l.g * diffuse)),
               Saturate(albedo.b * (ambient.b + l.b * diffuse)), 1.f};
        return true;
    }
};

// The peel layer in front of the model. Varyings: 0-1 uv0, 2 world y.
struct PaperPeelProgram final : engine::PixelProgram<PaperPeelProgram>
{
    // Height of the lifted edge drawn just above the peel line, in world units.
    static constexpr float Curl = 0.04f;

    engine::Matrix4x4 mvp, model;
    Color pattern, nothing;
    float peelY;
    engine::TextureSampler texture;

    explicit PaperPeelProgram(const engine::ShaderContext& c)
        : mvp(c.modelViewProjection), model(c.model),
          pattern(c.GetColor(Id("_ColorPartern"), Color::White())),
          nothing(c.GetColor(Id("_ColorNothing"), Color(1.f, 1.f, 1.f, 0.f))),
          peelY(c.GetFloat(Id("_MaxXShow"), -1e9f)), texture(c.GetTexture(Id("_MainTex")))
    {
    }

    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        out.clip = mvp * Vector4(in.position, 1.f);
        out.varyings[0] = in.uv[0].x;
        out.varyings[1] = in.uv[0].y;
        out.varyings[2] = (model * Vector4(in.position, 1.f)).y;
    }

    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        const float* v = in.varyings;
        // Everything below _MaxXShow is already peeled off.
        const float above = v[2] - peelY;
        if (above < 0.f)
            return false;
        const Color ink = texture ? texture.Sample({v[0], v[1]}) : Color(1.f, 1.f, 1.f, 0.f);
        Color c = Mix(nothing, Rgb(ink * pattern, pattern.a), Saturate(ink.a));
        if (above < Curl)
        {
            // The lifted edge catches the light and shows the sheet's white back.
            const float edge = 1.f - above / Curl;
            c = Mix(c, Color(0.96f, 0.95f, 0.92f, 1.f), edge * 0.8f);
        }
        if (c.a <= 0.f)
            return false;
        out = c;
        return true;
    }
};

// The spray can: its texture over the chosen colour (_SubTex, a one-texel picture). Varyings: 0-2
// world normal, 3-4 uv0, 5-8 vertex colour.
struct SprayProgram final : engine::PixelProgram<SprayProgram>
{
    engine::Matrix4x4 mvp, normalMatrix;
    Lighting lighting;
    Color color, paint;
    engine::TextureSampler texture;

    explicit SprayProgram(const engine::ShaderContext& c)
        : mvp(c.modelViewProjection), normalMatrix(c.model.Inverse().Transpose()), lighting(c),
          color(c.GetColor(Id("_Color"), Color::White())), paint(Color::White()),
          texture(c.GetTexture(Id("_MainTex")))
    {
        if (const engine::Texture* sub = c.GetTexture(Id("_SubTex")))
            paint = sub->Sample({0.5f, 0.5f});
    }

    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        NormalUvColorVertex(mvp, normalMatrix, in, out);
    }

    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        const float* v = in.varyings;
        // The can is the chosen colour wherever its own texture is transparent (its body), and the
        // texture where it is opaque (label, nozzle).
        Color albedo = paint;
        if (texture)
        {
            const Color t = texture.Sample({v[3], v[4]});
            albedo = Mix(paint, Rgb(t, 1.f), Saturate(t.a));
        }
        albedo = albedo * Color(v[5], v[6], v[7], 1.f) * color;
        const Vector3 normal = Unit(Vector3(v[0], v[1], v[2]));
        const float diffuse = Saturate(Vector3::Dot(normal, lighting.toLight));
        const Color& a = lighting.ambient;
        const Color& l = lighting.light;
        out = {Saturate(albedo.r * (a.r + l.r * diffuse)), Saturate(albedo.g * (a.g + l.g * diffuse)),
               Saturate(albedo.b * (a.b + l.b * diffuse)), 1.f};
        return true;
    }
};
} // namespace

void CraftShaders::Register()
{
    Shader model;
    model.name = ShaderLibrary::Model;
    model.varyingCount = 14;
    model.renderQueue = engine::RenderQueue::Geometry;
    model.create = [](const engine::ShaderContext& c) { return std::make_unique<ModelProgram>(c); };
    Shader::Register(std::move(model));

    Shader roll;
    roll.name = ShaderLibrary::PaperRoll;
    roll.varyingCount = 9;
    roll.renderQueue = engine::RenderQueue::Geometry;
    // The strip is seen from both sides while it wraps the ball.
    roll.state.cull = engine::CullMode::Off;
    roll.create = [](const engine::ShaderContext& c) { return std::make_unique<PaperRollProgram>(c); };
    Shader::Register(std::move(roll));

    Shader peel;
    peel.name = ShaderLibrary::PaperPeel;
    peel.varyingCount = 3;
    peel.renderQueue = engine::RenderQueue::Transparent;
    peel.state.cull = engine::CullMode::Off;
    peel.state.blend = true;
    peel.state.srcFactor = engine::BlendFactor::SrcAlpha;
    peel.state.dstFactor = engine::BlendFactor::OneMinusSrcAlpha;
    peel.state.depthWrite = false;
    peel.create = [](const engine::ShaderContext& c) { return std::make_unique<PaperPeelProgram>(c); };
    Shader::Register(std::move(peel));

    Shader spray;
    spray.name = ShaderLibrary::Spray;
    spray.varyingCount = 9;
    spray.renderQueue = engine::RenderQueue::Geometry;
    spray.create = [](const engine::ShaderContext& c) { return std::make_unique<SprayProgram>(c); };
    Shader::Register(std::move(spray));
}
