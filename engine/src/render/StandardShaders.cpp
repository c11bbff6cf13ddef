/*
 * Implements the built-in shader programs and registers each under its name. A factory builds a
 * program from a ShaderContext, and the constructor copies out the matrices, colours and texture
 * it needs; Vertex then writes a clip position and varyings, and Pixel or ShadeSpan turns the
 * varyings into a colour. The varying count passed to Make has to cover the highest slot that the
 * program's Vertex writes. Textured serves four of the names, which differ in vertex colour use,
 * queue and render state.
 */
#include "StandardShaders.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine
{
namespace
{
Vector4 Transform(const Matrix4x4& m, Vector3 p)
{
    // The w of 1 makes the matrix's translation apply to the point.
    return m * Vector4(p, 1.f);
}

Color Mul(const Color& a, const Color& b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

struct UnlitColor final : PixelProgram<UnlitColor>
{
    Matrix4x4 mvp;
    Color color;
    explicit UnlitColor(const ShaderContext& c)
        : mvp(c.modelViewProjection), color(c.GetColor(Shader::PropertyToId("_Color"), Color::White()))
    {
    }
    void Vertex(const VertexInput& in, VertexOutput& out) const override
    {
        out.clip = Transform(mvp, in.position);
    }
    bool Pixel(const PixelInput&, Color& out) const override
    {
        out = color;
        return true;
    }
};

// Texture times "_Color" times the vertex colour; sprites, the interface and blits share it. Most
// drawn pixels come through here, so spans sample the texture in fixed point (TextureSampler::SampleRow).
struct Textured final : ShaderProgram
{
    Matrix4x4 mvp;
    Color tint;
    TextureSampler texture;
    bool useVertexColor;
    Vector4 scaleOffset;
    Textured(const ShaderContext& c, bool vertexColor)
        : mvp(c.modelViewProjection), tint(c.GetColor(Shader::PropertyToId("_Color"), Color::White())),
          texture(c.GetTexture(Shader::PropertyToId("_MainTex"))), useVertexColor(vertexColor),
          scaleOffset(c.GetVector(Shader::PropertyToId("_MainTex_ST"), Vector4(1.f, 1.f, 0.f, 0.f)))
    {
    }
    void Vertex(const VertexInput& in, VertexOutput& out) const override
    {
        out.clip = Transform(mvp, in.position);
        // The scale sits in x and y, the offset in z and w. With (2, 2, 0.5, 0) a u of 0.25
        // becomes 0.25 * 2 + 0.5 = 1; the default (1, 1, 0, 0) changes nothing.
        out.varyings[0] = in.uv[0].x * scaleOffset.x + scaleOffset.z;
        out.varyings[1] = in.uv[0].y * scaleOffset.y + scaleOffset.w;
        // The tint is folded into the varyings once per vertex, so a pixel needs one
        // multiplication only.
        const Color c = useVertexColor ? Mul(in.color, tint) : tint;
        out.varyings[2] = c.r;
        out.varyings[3] = c.g;
        out.varyings[4] = c.b;
        out.varyings[5] = c.a;
    }
    bool Pixel(const PixelInput& in, Color& out) const override
    {
        const float* v = in.varyings;
        const Color t = texture.Sample({v[0], v[1]});
        out = {t.r * v[2], t.g * v[3], t.b * v[4], t.a * v[5]};
        return true;
    }
    void ShadeSpan(const PixelSpan& span, Color* out, bool* keep) const override
    {
        // This first writes the plain texture colours to out, and the loop below then multiplies
        // each in place by varyings 2 to 5. Pixel must give the same product, so the two have to
        // change together.
        texture.SampleRow(span.varyings, span.stride, span.count, out);
        for (int i = 0; i < span.count; ++i)
        {
            const float* v = span.varyings + static_cast<ptrdiff_t>(i) * span.stride;
#if defined(__SSE2__)
            // The four products at once, stored as one block for the blend that loads it next.
            static_assert(sizeof(Color) == 4 * sizeof(float));
            // The unaligned loads and stores are needed because v + 2 and out[i] need not lie on a
            // 16-byte boundary. Varyings 2 to 5 are in r, g, b, a order to match the layout of
            // Color.
            _mm_storeu_ps(&out[i].r, _mm_mul_ps(_mm_loadu_ps(&out[i].r), _mm_loadu_ps(v + 2)));
#else
            // t refers to out[i] itself, which works because the whole new colour is built before
            // it is assigned.
            const Color& t = out[i];
            out[i] = {t.r * v[2], t.g * v[3], t.b * v[4], t.a * v[5]};
#endif
            keep[i] = true;
        }
    }
};

struct LitVertexColor final : PixelProgram<LitVertexColor>
{
    // model holds the model matrix only until the constructor body replaces it with the inverse
    // transpose; afterwards it is fit for normals, not for positions.
    Matrix4x4 mvp, model;
    Color tint, light, ambient;
    // The negated light direction, so that a normal facing the light gives a positive dot product.
    Vector3 toLight;
    explicit LitVertexColor(const ShaderContext& c)
        : mvp(c.modelViewProjection), model(c.model),
          tint(c.GetColor(Shader::PropertyToId("_Color"), Color::White())), light(c.lightColor),
          ambient(c.ambientColor), toLight(-c.lightDirection)
    {
        // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
        model = c.model.Inverse().Transpose();
    }
    void Vertex(const VertexInput& in, VertexOutput& out) const override
    {
        out.clip = Transform(mvp, in.position);
        const Vector3 n = model.MultiplyVector(in.normal).Normalized();
        // Clamping at zero leaves surfaces turned away from the light with ambient only. With
        // ambient 0.2, light 0.8 and a dot product of 0.5, the colour is multiplied by 0.2 + 0.8 *
        // 0.5 = 0.6.
        const float diffuse = std::max(0.f, Vector3::Dot(n, toLight));
        const Color c = Mul(in.color, tint);
        out.varyings[0] = c.r * (ambient.r + light.r * diffuse);
        out.varyings[1] = c.g * (ambient.g + light.g * diffuse);
        out.varyings[2] = c.b * (ambient.b + light.b * diffuse);
        // Alpha passes through without lighting, so a dark surface does not become more
        // transparent.
        out.varyings[3] = c.a;
    }
    bool Pixel(const PixelInput& in, Color& out) const override
    {
        out = {in.varyings[0], in.varyings[1], in.varyings[2], in.varyings[3]};
        return true;
    }
};

// The view-space normal as a colour (n * 0.5 + 0.5, alpha 1): what a normals camera writes.
struct ViewNormals final : PixelProgram<ViewNormals>
{
    Matrix4x4 mvp, normalToView;
    explicit ViewNormals(const ShaderContext& c)
        : mvp(c.modelViewProjection), normalToView((c.view * c.model).Inverse().Transpose())
    {
    }
    void Vertex(const VertexInput& in, VertexOutput& out) const override
    {
        out.clip = Transform(mvp, in.position);
        const Vector3 n = normalToView.MultiplyVector(in.normal);
        out.varyings[0] = n.x;
        out.varyings[1] = n.y;
        out.varyings[2] = n.z;
    }
    bool Pixel(const PixelInput& in, Color& out) const override
    {
        // Interpolating between vertices shortens a normal, so it is brought back to unit length
        // for each pixel. The normal (0, 0, 1) then becomes the colour (0.5, 0.5, 1).
        const Vector3 n = Vector3(in.varyings[0], in.varyings[1], in.varyings[2]).Normalized();
        out = {n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1.f};
        return true;
    }
};

// Opaque queues are tagged "Opaque", later ones "Transparent", so replacement shaders can pick them.
Shader Make(const char* name, int varyings, int queue, Shader::Factory f)
{
    Shader s;
    s.name = name;
    s.varyingCount = varyings;
    s.renderQueue = queue;
    s.create = std::move(f);
    s.tags = {{"RenderType", queue < RenderQueue::TransparentStart ? "Opaque" : "Transparent"}};
    return s;
}

// Ordinary alpha blending for sprites and the interface. Depth is not written, so a see-through
// surface does not hide what is drawn behind it later, and culling is off so that a mirrored quad
// stays visible.
RenderState Transparent()
{
    RenderState st;
    st.cull = CullMode::Off;
    st.blend = true;
    st.srcFactor = BlendFactor::SrcAlpha;
    st.dstFactor = BlendFactor::OneMinusSrcAlpha;
    st.depthWrite = false;
    return st;
}
} // namespace

void RegisterStandardShaders()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Shader::Register(Make("Unlit/Color", 0, RenderQueue::Geometry,
                          [](const ShaderContext& c) { return std::make_unique<UnlitColor>(c); }));
    Shader::Register(Make("Unlit/Texture", 6, RenderQueue::Geometry,
                          [](const ShaderContext& c) { return std::make_unique<Textured>(c, false); }));
    Shader::Register(Make("Lit/VertexColor", 4, RenderQueue::Geometry,
                          [](const ShaderContext& c) { return std::make_unique<LitVertexColor>(c); }));
    Shader sprite = Make("Sprites/Default", 6, RenderQueue::Transparent,
                         [](const ShaderContext& c) { return std::make_unique<Textured>(c, true); });
    sprite.state = Transparent();
    Shader::Register(sprite);
    Shader ui = Make("UI/Default", 6, RenderQueue::Transparent,
                     [](const ShaderContext& c) { return std::make_unique<Textured>(c, true); });
    ui.state = Transparent();
    // Interface pixels ignore depth, so whatever is drawn later lands on top.
    ui.state.depthTest = false;
    ui.blendSrcProperty = "_BlendSrc";
    ui.blendDstProperty = "_BlendDst";
    Shader::Register(ui);
    Shader blit = Make("Hidden/BlitCopy", 6, RenderQueue::Overlay,
                       [](const ShaderContext& c) { return std::make_unique<Textured>(c, false); });
    // With culling and depth off, a copy covers its target whatever the winding of the quad or the
    // depth already stored there.
    blit.state.cull = CullMode::Off;
    blit.state.depthTest = false;
    blit.state.depthWrite = false;
    // Removes the "RenderType" tag that Make added, so a choice made by that tag does not match
    // this shader.
    blit.tags.clear();
    Shader::Register(blit);
    Shader::Register(Make(ViewNormalsShaderName, 3, RenderQueue::Geometry,
                          [](const ShaderContext& c) { return std::make_unique<ViewNormals>(c); }));
}

} // namespace engine
