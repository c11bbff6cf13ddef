#include "core/rendering/StainShaders.h"

#include "core/rendering/ShaderLibrary.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
using engine::Color;
using engine::Shader;
using engine::Vector2;
using engine::Vector4;

float Saturate(float v)
{
    return std::clamp(v, 0.f, 1.f);
}

int Id(const char* name)
{
    return Shader::PropertyToId(name);
}

// The texel under uv without filtering, so repeated passes never blur or drift the mask.
Color Texel(const engine::Texture& t, Vector2 uv)
{
    const uint8_t* data = t.RawData();
    const int w = t.Width(), h = t.Height();
    if (!data || w <= 0 || h <= 0 || !std::isfinite(uv.x) || !std::isfinite(uv.y))
        return Color::White();
    const int x = std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(w))), 0, w - 1);
    const int y = std::clamp(static_cast<int>(std::floor(uv.y * static_cast<float>(h))), 0, h - 1);
    const uint8_t* p = data + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                                  static_cast<size_t>(t.BytesPerTexel());
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, t.BytesPerTexel() == 4 ? p[3] / 255.f : 1.f};
}

void UvVertex(const engine::Matrix4x4& mvp, const engine::VertexInput& in, engine::VertexOutput& out)
{
    out.clip = mvp * Vector4(in.position, 1.f);
    out.varyings[0] = in.uv[0].x;
    out.varyings[1] = in.uv[0].y;
}

// One stamp of "_BrushTexture" (its alpha) centred at "_BrushPos" (texture coordinates), "_BrushSize"
// across (a fraction of the texture) and turned by "_BrushRotation" degrees, over the previous mask
// ("_MainTex"). Where the stamp covers half or more the texel is scraped to 0; its soft edge scrapes
// partly, and a texel never comes back. Varyings: 0-1 uv.
struct StainBrushProgram final : engine::ShaderProgram
{
    engine::Matrix4x4 mvp;
    const engine::Texture* previous;
    const engine::Texture* brush;
    Vector2 position;
    float size, cosine, sine;

    explicit StainBrushProgram(const engine::ShaderContext& c)
        : mvp(c.modelViewProjection), previous(c.GetTexture(Id("_MainTex"))),
          brush(c.GetTexture(Id("_BrushTexture")))
    {
        const Vector4 p = c.GetVector(Id("_BrushPos"), Vector4(-1.f, -1.f, 0.f, 0.f));
        position = {p.x, p.y};
        size = c.GetFloat(Id("_BrushSize"), 0.f);
        const float radians = c.GetFloat(Id("_BrushRotation"), 0.f) * 3.14159265f / 180.f;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }

    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        UvVertex(mvp, in, out);
    }

    float Coverage(Vector2 uv) const
    {
        if (!(size > 0.f))
            return 0.f;
        const float dx = uv.x - position.x, dy = uv.y - position.y;
        // Into the stamp's own frame: turned back by the rotation, 0..1 across.
        const float lx = (dx * cosine + dy * sine) / size + 0.5f;
        const float ly = (-dx * sine + dy * cosine) / size + 0.5f;
        if (lx < 0.f || ly < 0.f || lx > 1.f || ly > 1.f)
            return 0.f;
        if (!brush)
        {
            const float d = std::sqrt((lx - 0.5f) * (lx - 0.5f) + (ly - 0.5f) * (ly - 0.5f));
            return d <= 0.5f ? 1.f : 0.f;
        }
        return Saturate(brush->Sample({lx, ly}).a);
    }

    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        const Vector2 uv(in.varyings[0], in.varyings[1]);
        const Color old = previous ? Texel(*previous, uv) : Color::White();
        const float keep = Saturate(1.f - 2.f * Coverage(uv));
        out = {old.r * keep, old.g * keep, old.b * keep, old.a};
        return true;
    }
};

// A stain on its surface: "_MainTex" x "_Color" where "_MaskTexture" (its red; everywhere without one)
// marks the stain and "_AlphaMap" (its red) says the dirt is still there. Varyings: 0-1 uv.
struct StainProgram final : engine::ShaderProgram
{
    engine::Matrix4x4 mvp;
    const engine::Texture* main;
    const engine::Texture* mask;
    const engine::Texture* alpha;
    Color tint;

    explicit StainProgram(const engine::ShaderContext& c)
        : mvp(c.modelViewProjection), main(c.GetTexture(Id("_MainTex"))),
          mask(c.GetTexture(Id("_MaskTexture"))), alpha(c.GetTexture(Id("_AlphaMap"))),
          tint(c.GetColor(Id("_Color"), Color::White()))
    {
    }

    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        UvVertex(mvp, in, out);
    }

    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        const Vector2 uv(in.varyings[0], in.varyings[1]);
        Color c = main ? main->Sample(uv) : Color::White();
        c = c * tint;
        float a = c.a;
        if (mask)
            a *= Saturate(mask->Sample(uv).r);
        if (alpha)
            // Scraped texels sit at or below the clean level; the soft ramp above it is the stamp's edge.
            a *= Saturate((alpha->Sample(uv).r - StainShaders::CleanLevel) * 4.f);
        if (a <= 0.f)
            return false;
        out = {Saturate(c.r), Saturate(c.g), Saturate(c.b), Saturate(a)};
        return true;
    }
};
} // namespace

void StainShaders::Register()
{
    Shader brush;
    brush.name = ShaderLibrary::StainBrush;
    brush.varyingCount = 2;
    brush.renderQueue = engine::RenderQueue::Overlay;
    brush.state.cull = engine::CullMode::Off;
    brush.state.depthTest = false;
    brush.state.depthWrite = false;
    brush.create = [](const engine::ShaderContext& c) { return std::make_unique<StainBrushProgram>(c); };
    Shader::Register(std::move(brush));

    Shader stain;
    stain.name = ShaderLibrary::Stain;
    stain.varyingCount = 2;
    stain.renderQueue = engine::RenderQueue::Transparent;
    stain.state.cull = engine::CullMode::Off;
    stain.state.blend = true;
    stain.state.srcFactor = engine::BlendFactor::SrcAlpha;
    stain.state.dstFactor = engine::BlendFactor::OneMinusSrcAlpha;
    stain.state.depthWrite = false;
    stain.create = [](const engine::ShaderContext& c) { return std::make_unique<StainProgram>(c); };
    Shader::Register(std::move(stain));
}
