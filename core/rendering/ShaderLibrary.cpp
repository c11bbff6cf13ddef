/*
 * Defines the programs for lit and fogged surfaces, a screen-edge vignette and a blur, and
 * registers them together with the craft and stain shaders. Each program here reads its properties
 * once, in its constructor, so the vertex and pixel stages work from plain members. Vertex writes
 * numbered varyings that Pixel reads back at the same indices, and the registered varyingCount has
 * to cover the highest one. The lit program consumes the globals that FogManager and LightSettings
 * write.
 */
#include "core/rendering/ShaderLibrary.h"

#include "core/rendering/CraftShaders.h"
#include "core/rendering/StainShaders.h"

#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
using engine::Color;
using engine::Shader;
using engine::Vector3;
using engine::Vector4;

float Saturate(float v)
{
    return std::clamp(v, 0.f, 1.f);
}

// Blends alpha as well, so callers that must keep a pixel's alpha pass it in as the target's
// alpha. The factor is not clamped here.
Color Mix(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Vector3::Normalized inline, for the per-pixel stages.
[[gnu::always_inline]] inline Vector3 Unit(Vector3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A near-zero vector gives zero instead of a huge quotient; as a normal it then receives
    // neither diffuse nor specular light.
    return length > 0.00001f ? v / length : Vector3();
}

int Id(const char* name)
{
    return Shader::PropertyToId(name);
}

// Varyings: 0-2 world normal, 3-6 colour, 7 view depth, 8-9 clip y and w (for the viewport height).
struct LitFogProgram final : engine::PixelProgram<LitFogProgram>
{
    engine::Matrix4x4 mvp, model, view, normalMatrix;
    Color tint, lightColor, ambient, fogTop, fogBottom, distanceFogColor;
    Vector3 toLight, specDir;
    bool customSpec, screenFog, grade;
    // The scene's fog switch (a test area may turn fog off for its own scene).
    bool fogOn = engine::RenderSettings::Fog();
    float specIntensity, fogStart, fogLength, fogMin, fogMax, fogMaxPercent, lutIntensity;
    int lutColors;
    engine::TextureSampler lut;
    engine::TextureSampler mainTex;

    // Normals use the inverse transpose of the model matrix, which keeps them perpendicular to the
    // surface under uneven scaling. With no fog values set, both distances fall back to 0 and the
    // distance fog stays off.
    explicit LitFogProgram(const engine::ShaderContext& c)
        : mvp(c.modelViewProjection), model(c.model), view(c.view),
          normalMatrix(c.model.Inverse().Transpose()), tint(c.GetColor(Id("_Color"), Color::White())),
          lightColor(c.lightColor), ambient(c.ambientColor),
          fogTop(c.GetColor(Id("_FogTopColor"), Color::White())),
          fogBottom(c.GetColor(Id("_FogBottomColor"), Color::White())),
          distanceFogColor(c.GetColor(Id("_FogColor"), Color(0.f, 0.f, 0.f, 0.f))),
          toLight(-c.lightDirection), customSpec(c.GetInt(Id("_UseCustomSpecDir"), 0) != 0),
          screenFog(c.IsKeywordEnabled("SCREENSPACE_FOG")), grade(c.IsKeywordEnabled("LUT")),
          specIntensity(c.GetFloat(Id("_SpecIntensity"), 0.f)), fogStart(c.GetFloat(Id("_FogStart"), 0.f)),
          fogLength(c.GetFloat(Id("_FogLength"), 1.f)), fogMin(c.GetFloat(Id("_MinFogDistance"), 0.f)),
          fogMax(c.GetFloat(Id("_MaxFogDistance"), 0.f)),
          fogMaxPercent(c.GetFloat(Id("_MaxFogPercent"), 1.f)),
          lutIntensity(c.GetFloat(Id("_LutIntensity"), 1.f)), lutColors(c.GetInt(Id("_LutColors"), 32)),
          lut(c.GetTexture(Id("_ColorGrade_LUT"))), mainTex(c.GetTexture(Id("_MainTex")))
    {
        const Vector4 spec = c.GetVector(Id("_SpecDir"), Vector4());
        specDir = Vector3(spec.x, spec.y, spec.z).Normalized();
        // Without a custom direction the highlight comes from the scene light itself.
        if (!customSpec)
            specDir = toLight;
    }

    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        out.clip = mvp * Vector4(in.position, 1.f);
        // The w of 0 keeps the model's translation out of the normal.
        const Vector4 n = normalMatrix * Vector4(in.normal, 0.f);
        out.varyings[0] = n.x;
        out.varyings[1] = n.y;
        out.varyings[2] = n.z;
        const Color col = in.color * tint;
        out.varyings[3] = col.r;
        out.varyings[4] = col.g;
        out.varyings[5] = col.b;
        out.varyings[6] = col.a;
        const Vector4 viewPos = view * (model * Vector4(in.position, 1.f));
        // Points ahead of the camera have negative view z, so the sign is flipped to give a depth
        // that grows with distance.
        out.varyings[7] = -viewPos.z;
        out.varyings[8] = out.clip.y;
        out.varyings[9] = out.clip.w;
        // The texture coordinates take varyings 10 and 11, which makes up the registered count of
        // 12.
        out.varyings[10] = in.uv[0].x;
        out.varyings[11] = in.uv[0].y;
    }

    // Maps a colour to the centre of a table texel and blends toward the entry by lutIntensity.
    // With 32 entries, red 1, green 0 and blue 0.5 pick slice 16, so u is (512 + 31 + 0.5) / 1024,
    // about 0.531, and v is 0.5 / 32, about 0.016. Blue snaps to the nearest slice.
    Color Grade(const Color& c) const
    {
        // A strip table: lutColors slices of lutColors x lutColors side by side, blue picks the slice.
        const int n = std::max(2, lutColors);
        const float slice = std::floor(Saturate(c.b) * (n - 1) + 0.5f);
        const float u = (slice * n + Saturate(c.r) * (n - 1) + 0.5f) / (n * n);
        const float v = (Saturate(c.g) * (n - 1) + 0.5f) / n;
        const Color graded = lut.Sample({u, v});
        return Mix(c, {graded.r, graded.g, graded.b, c.a}, Saturate(lutIntensity));
    }

    // The order matters: texture and light come first, then grading, then the two fogs, so the fog
    // colours themselves are not graded and the distance fog lies over the screen fog.
    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        const float* v = in.varyings;
        Color c{v[3], v[4], v[5], v[6]};
        // A paper or skin texture, when the material has one, colours the surface under the light.
        if (mainTex)
            c = c * mainTex.Sample({v[10], v[11]});
        // Interpolating between vertices shortens normals, so the length is restored for each
        // pixel.
        const Vector3 normal = Unit(Vector3(v[0], v[1], v[2]));
        // With a black light the whole step is skipped, ambient included, and the surface keeps
        // its unlit colour.
        if (lightColor.r + lightColor.g + lightColor.b > 0.f)
        {
            const float diffuse = std::max(0.f, Vector3::Dot(normal, toLight));
            const float spec =
                specIntensity > 0.f
                    ? std::pow(std::max(0.f, Vector3::Dot(normal, specDir)), 32.f) * specIntensity
                    : 0.f;
            // Ambient and diffuse light multiply the surface colour, while the highlight is added
            // on top in the light's colour. The sum may pass 1; Grade clamps it for its lookup.
            c = {c.r * (ambient.r + lightColor.r * diffuse) + lightColor.r * spec,
                 c.g * (ambient.g + lightColor.g * diffuse) + lightColor.g * spec,
                 c.b * (ambient.b + lightColor.b * diffuse) + lightColor.b * spec, c.a};
        }
        if (grade && lut)
            c = Grade(c);
        const float depth = v[7];
        if (fogOn && screenFog)
        {
            // Clip y over w runs from -1 to 1 and is remapped to 0 to 1, so the fog colour depends
            // on the height on screen, not in the world.
            const float screenY = v[9] != 0.f ? v[8] / v[9] * 0.5f + 0.5f : 0.f;
            const Color fog = Mix(fogBottom, fogTop, Saturate(screenY));
            // With a start of 10 and a length of 20, depth 15 gives 0.25. A length of 0 or less
            // means full fog at every depth and avoids the division.
            const float amount = fogLength > 0.f ? Saturate((depth - fogStart) / fogLength) : 1.f;
            c = Mix(c, {fog.r, fog.g, fog.b, c.a}, amount);
        }
        // The test also keeps the divisor positive. For a range of 10 to 50, depth 30 gives 0.5,
        // and a maximum of 0.8 with alpha 1 makes it 0.4.
        if (fogOn && fogMax > fogMin)
        {
            // The colour's alpha is the fog's strength, so the default transparent black shows nothing.
            const float amount =
                Saturate((depth - fogMin) / (fogMax - fogMin)) * fogMaxPercent * distanceFogColor.a;
            c = Mix(c, {distanceFogColor.r, distanceFogColor.g, distanceFogColor.b, c.a}, amount);
        }
        out = c;
        return true;
    }
};

// Varying 0: the edge mark (0 on the screen edge, 1 on the band's inner rim).
struct VignetteProgram final : engine::PixelProgram<VignetteProgram>
{
    float dx, dy, transparency;
    Color tint;
    engine::TextureSampler texture;

    explicit VignetteProgram(const engine::ShaderContext& c)
        : transparency(c.GetFloat(Id("_Transparency"), 1.f)), tint(c.GetColor(Id("_Tint"), Color::Black())),
          texture(c.GetTexture(Id("_MainTex")))
    {
        const float width = c.GetFloat(Id("_Width"), 0.2f);
        // The lower bound keeps the division by ratio below finite.
        const float ratio = std::max(0.0001f, c.GetFloat(Id("_Ratio"), 1.f));
        // Equal thickness in pixels on every edge: the band is `width` of the short side.
        if (c.GetFloat(Id("_Vertical"), 1.f) != 0.f)
        {
            dx = width;
            // For a 1000 by 2000 screen with ratio 0.5, a width of 0.2 gives dx 0.2 and dy 0.1;
            // clip space spans 2 units, so both come to 100 pixels.
            dy = width * ratio;
        }
        else
        {
            dy = width;
            dx = width / ratio;
        }
    }

    // Positions are already in clip space, so no matrix applies. Vertices with mark 0 stay put,
    // and those with mark 1 move toward the centre by the band's thickness.
    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        const float mark = in.uv[0].x;
        const float x = in.position.x - (in.position.x > 0.f ? dx : -dx) * mark;
        const float y = in.position.y - (in.position.y > 0.f ? dy : -dy) * mark;
        out.clip = {x, y, 0.f, 1.f};
        out.varyings[0] = mark;
    }

    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        const float mark = Saturate(in.varyings[0]);
        // The mark runs along the texture's middle row, so the image is read as a ramp from the
        // screen edge inward.
        const Color t = texture.Sample({mark, 0.5f});
        // Alpha falls to 0 at the inner rim, so the band ends without a visible line.
        out = {t.r * tint.r, t.g * tint.g, t.b * tint.b,
               t.a * tint.a * (1.f - mark) * Saturate(transparency)};
        return true;
    }
};
// A soft disc blur: the centre, then eight taps at half the radius and eight at the whole, weighted
// toward the centre. At "_Width" 0 it is a plain copy.
struct BlurProgram final : engine::ShaderProgram
{
    engine::Matrix4x4 mvp;
    // Held as a plain pointer, so the texture has to outlive the program.
    const engine::Texture* texture;
    float dx = 0.f, dy = 0.f;

    explicit BlurProgram(const engine::ShaderContext& c)
        : mvp(c.modelViewProjection), texture(c.GetTexture(Id("_MainTex")))
    {
        const float width = std::max(0.f, c.GetFloat(Id("_Width"), 0.f));
        if (texture && texture->Width() > 0 && texture->Height() > 0)
        {
            // Turns the radius from texels into texture coordinates: 4 on a texture 1024 wide is
            // about 0.0039. Separate steps keep the disc round on textures that are not square.
            // With no usable texture both stay 0.
            dx = width / static_cast<float>(texture->Width());
            dy = width / static_cast<float>(texture->Height());
        }
    }

    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        out.clip = mvp * Vector4(in.position, 1.f);
        out.varyings[0] = in.uv[0].x;
        out.varyings[1] = in.uv[0].y;
    }

    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        if (!texture)
        {
            out = Color::Black();
            return true;
        }
        const engine::Vector2 uv{in.varyings[0], in.varyings[1]};
        if (dx <= 0.f && dy <= 0.f)
        {
            out = texture->Sample(uv);
            return true;
        }
        // Unit directions 45 degrees apart; 0.7071 keeps the diagonal taps at the same radius as
        // the straight ones.
        static constexpr float dirs[8][2] = {{1.f, 0.f},          {0.7071f, 0.7071f}, {0.f, 1.f},
                                             {-0.7071f, 0.7071f}, {-1.f, 0.f},        {-0.7071f, -0.7071f},
                                             {0.f, -1.f},         {0.7071f, -0.7071f}};
        Color sum = texture->Sample(uv) * 4.f;
        float total = 4.f;
        // Each direction adds 2 for the near tap and 1 for the far one, so the total ends at 4 + 8
        // * 3 = 28.
        for (const auto& d : dirs)
        {
            const Color nearTap = texture->Sample({uv.x + d[0] * dx * 0.5f, uv.y + d[1] * dy * 0.5f});
            const Color farTap = texture->Sample({uv.x + d[0] * dx, uv.y + d[1] * dy});
            sum = sum + nearTap * 2.f + farTap;
            total += 3.f;
        }
        // Dividing by the summed weights leaves an evenly coloured area unchanged.
        out = sum * (1.f / total);
        return true;
    }
};
} // namespace

// Each create function builds a program from the context it is given, so property values are read
// at that point and not at registration.
void ShaderLibrary::RegisterShaders()
{
    Shader lit;
    lit.name = LitFog;
    lit.varyingCount = 12;
    lit.renderQueue = engine::RenderQueue::Geometry;
    lit.create = [](const engine::ShaderContext& c) { return std::make_unique<LitFogProgram>(c); };
    Shader::Register(std::move(lit));

    Shader vignette;
    vignette.name = Vignette;
    vignette.varyingCount = 1;
    vignette.renderQueue = engine::RenderQueue::Overlay;
    vignette.state.cull = engine::CullMode::Off;
    vignette.state.blend = true;
    vignette.state.srcFactor = engine::BlendFactor::SrcAlpha;
    vignette.state.dstFactor = engine::BlendFactor::OneMinusSrcAlpha;
    // The vignette neither tests nor writes depth, so scene geometry cannot hide it and it leaves
    // the depth buffer as it was.
    vignette.state.depthTest = false;
    vignette.state.depthWrite = false;
    vignette.blendSrcProperty = "_BlendSrc";
    vignette.blendDstProperty = "_BlendDst";
    vignette.create = [](const engine::ShaderContext& c) { return std::make_unique<VignetteProgram>(c); };
    Shader::Register(std::move(vignette));

    // Blending is not switched on here, unlike for the vignette.
    Shader blur;
    blur.name = Blur;
    blur.varyingCount = 2;
    blur.renderQueue = engine::RenderQueue::Overlay;
    blur.state.cull = engine::CullMode::Off;
    blur.state.depthTest = false;
    blur.state.depthWrite = false;
    blur.create = [](const engine::ShaderContext& c) { return std::make_unique<BlurProgram>(c); };
    Shader::Register(std::move(blur));

    CraftShaders::Register();
    StainShaders::Register();
}
