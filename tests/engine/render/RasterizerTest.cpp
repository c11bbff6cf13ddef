#include "RenderFixture.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace engine;
using rendertest::QuadMesh;
using RasterizerTest = rendertest::RenderFixture;

namespace
{
std::vector<Color32> AllPixels(const RenderTexture& t)
{
    std::vector<Color32> out;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            out.push_back(t.GetTexel(x, y));
    return out;
}
const Color32 Black32{0, 0, 0, 255};
const Color32 Red32{255, 0, 0, 255};
const Color32 Green32{0, 255, 0, 255};

// A test shader drawn like the interface: both faces, alpha blended, no depth write.
Shader TransparentShader(const char* name, int varyings)
{
    Shader s;
    s.name = name;
    s.varyingCount = varyings;
    s.renderQueue = RenderQueue::Transparent;
    s.state.cull = CullMode::Off;
    s.state.blend = true;
    s.state.srcFactor = BlendFactor::SrcAlpha;
    s.state.dstFactor = BlendFactor::OneMinusSrcAlpha;
    s.state.depthWrite = false;
    return s;
}
} // namespace

TEST_F(RasterizerTest, TriangleCoversThePixelsWhoseCentresAreInside)
{
    // Lower-left half of the target: corners at pixels (0, 0), (0, 32) and (32, 0).
    Mesh* tri = Mesh::Create();
    tri->SetVertices({{-16, -16, 0}, {-16, 16, 0}, {16, -16, 0}});
    tri->SetTriangles({0, 1, 2});
    Add(tri, Colored("Unlit/Color", Color::Red()));
    Render();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            // Centres exactly on the hypotenuse (x + y = 31) belong to the triangle on its right
            // side by the fill rule, so this lone triangle leaves them.
            const bool inside = x + y < 31;
            ASSERT_EQ(Pixel(x, y), inside ? Red32 : Black32) << x << "," << y;
        }
}

TEST_F(RasterizerTest, BackFacesAreCulledUnlessTheMaterialTurnsCullingOff)
{
    Mesh* backFacing = Mesh::Create();
    backFacing->SetVertices({{-8, -8, 0}, {8, -8, 0}, {-8, 8, 0}}); // counter-clockwise seen from the camera
    backFacing->SetTriangles({0, 1, 2});
    Material* m = Colored("Unlit/Color", Color::Red());
    Add(backFacing, m);
    Render();
    EXPECT_EQ(Pixel(12, 12), Black32);
    m->SetInt("_Cull", static_cast<int>(CullMode::Off));
    Render();
    EXPECT_EQ(Pixel(12, 12), Red32);
}

TEST_F(RasterizerTest, SharedEdgeIsDrawnExactlyOnce)
{
    // Two half-transparent triangles over black: a pixel drawn twice would be brighter.
    Material* m = Colored("Sprites/Default", {1.f, 1.f, 1.f, 0.5f});
    Add(QuadMesh({-16, -16}, {16, 16}), m);
    Render();
    const std::vector<Color32> pixels = AllPixels(*target);
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i].r, 128) << "pixel " << i;
}

TEST_F(RasterizerTest, RotatedCubeShowsItsFrontAndHidesWhatIsBehindIt)
{
    Light::SetAmbientColor(Color::White());
    Mesh* box = MeshShapes::Box({16.f, 16.f, 16.f});
    MeshRenderer* cube = Add(box, Colored("Unlit/Color", Color::Red()), {0.f, 0.f, 20.f});
    cube->GetTransform()->SetRotation(Quaternion::Euler(0.f, 45.f, 0.f));
    // A green quad behind the cube, wider than it.
    Add(QuadMesh({-14, -4}, {14, 4}), Colored("Unlit/Color", Color::Green()), {0.f, 0.f, 40.f});
    Render();
    // The cube's silhouette is 16 * sqrt(2) = 22.6 pixels wide (x from 4.7 to 27.3) and 16 high
    // (y from 8 to 24); the green quad spans x 2..30, y 12..20.
    const struct
    {
        int x, y;
        Color32 expected;
    } rows[] = {{16, 16, Red32}, {5, 16, Red32},  {26, 16, Red32},  {27, 16, Green32}, {3, 16, Green32},
                {16, 8, Red32},  {16, 23, Red32}, {16, 7, Black32}, {16, 24, Black32}, {2, 30, Black32}};
    for (const auto& r : rows)
        EXPECT_EQ(Pixel(r.x, r.y), r.expected) << r.x << "," << r.y;
}

TEST_F(RasterizerTest, NearerSurfaceWinsWhateverTheDrawOrder)
{
    // Queues force the draw order, so only the depth buffer can keep the near quad in front.
    Mesh* quad = QuadMesh({-8, -8}, {8, 8});
    Material* nearMat = Colored("Unlit/Color", Color::Red());
    Material* farMat = Colored("Unlit/Color", Color::Green());
    Add(quad, nearMat, {0, 0, 1});
    Add(quad, farMat, {0, 0, 5});
    for (auto [nearQueue, farQueue] : {std::pair{2000, 2100}, std::pair{2100, 2000}})
    {
        nearMat->SetRenderQueue(nearQueue);
        farMat->SetRenderQueue(farQueue);
        Render();
        EXPECT_EQ(Pixel(16, 16), Red32) << "near queue " << nearQueue;
    }
}

TEST_F(RasterizerTest, TransparentSurfacesBlendBackToFront)
{
    Mesh* quad = QuadMesh({-8, -8}, {8, 8});
    Add(quad, Colored("Unlit/Color", Color::Blue()), {0, 0, 9});
    // Created near first; sorting must still draw the far one first.
    Add(quad, Colored("Sprites/Default", {1.f, 0.f, 0.f, 0.5f}), {0, 0, 2}, "Near");
    Add(quad, Colored("Sprites/Default", {0.f, 1.f, 0.f, 0.5f}), {0, 0, 4}, "Far");
    Render();
    // blue, then green at half, then red at half: (0.5, 0.25, 0.25).
    const Color32 p = Pixel(16, 16);
    EXPECT_EQ((std::vector<int>{p.r, p.g, p.b}), (std::vector<int>{128, 64, 64}));
}

TEST_F(RasterizerTest, CullingMaskSkipsLayersTheCameraDoesNotSee)
{
    MeshRenderer* r = Add(QuadMesh({-8, -8}, {8, 8}), Colored("Unlit/Color", Color::Red()));
    r->GetSceneObject()->SetLayer(3);
    const struct
    {
        uint32_t mask;
        Color32 expected;
    } rows[] = {{~0u, Red32}, {1u << 3, Red32}, {~(1u << 3), Black32}, {0u, Black32}};
    for (const auto& row : rows)
    {
        camera->SetCullingMask(row.mask);
        Render();
        EXPECT_EQ(Pixel(16, 16), row.expected) << "mask " << row.mask;
    }
}

TEST_F(RasterizerTest, PropertyBlockOverridesTheSharedMaterialPerRenderer)
{
    Material* shared = Colored("Unlit/Color", Color::Red());
    Add(QuadMesh({-16, -16}, {0, 16}), shared);
    MeshRenderer* right = Add(QuadMesh({0, -16}, {16, 16}), shared);
    MaterialPropertyBlock block;
    right->GetPropertyBlock(block);
    block.SetColor("_Color", Color::Green());
    right->SetPropertyBlock(block);
    Render();
    EXPECT_EQ(Pixel(8, 16), Red32);
    EXPECT_EQ(Pixel(24, 16), Green32);
    EXPECT_EQ(shared->Color(), Color::Red());
}

TEST_F(RasterizerTest, OwnMaterialInstanceLeavesTheSharedOneAlone)
{
    Material* shared = Colored("Unlit/Color", Color::Red());
    Add(QuadMesh({-16, -16}, {0, 16}), shared);
    MeshRenderer* right = Add(QuadMesh({0, -16}, {16, 16}), shared);
    right->GetMaterial()->SetColor(Color::Green());
    Render();
    EXPECT_EQ(Pixel(8, 16), Red32);
    EXPECT_EQ(Pixel(24, 16), Green32);
    EXPECT_NE(right->SharedMaterial(), shared);
}

TEST_F(RasterizerTest, VertexColoursAndFourComponentChannelOneReachShaders)
{
    // A game-style shader registered through the same registry: paints channel 1 as its colour.
    struct Channel1 final : ShaderProgram
    {
        Matrix4x4 mvp;
        void Vertex(const VertexInput& in, VertexOutput& out) const override
        {
            out.clip = mvp * Vector4(in.position, 1.f);
            for (int i = 0; i < 4; ++i)
                out.varyings[i] = in.uv[1][i];
        }
        bool Pixel(const PixelInput& in, Color& out) const override
        {
            out = {in.varyings[0], in.varyings[1], in.varyings[2], in.varyings[3]};
            return true;
        }
    };
    Shader s;
    s.name = "Test/Channel1";
    s.varyingCount = 4;
    s.create = [](const ShaderContext& c)
    {
        auto p = std::make_unique<Channel1>();
        p->mvp = c.modelViewProjection;
        return p;
    };
    Shader::Register(s);

    Mesh* left = QuadMesh({-16, -16}, {0, 16});
    const Vector4 paint{0.2f, 0.4f, 0.6f, 1.f};
    const std::vector<Vector4> channel1(4, paint);
    left->SetUVs(1, channel1);
    Add(left, Material::Create("Test/Channel1"));

    Light::SetAmbientColor(Color::White());
    Mesh* right = QuadMesh({0, -16}, {16, 16});
    right->SetNormals(std::vector<Vector3>(4, {0, 0, -1}));
    right->SetColors(std::vector<Color>(4, Color(0.f, 0.4f, 1.f, 1.f)));
    Add(right, Material::Create("Lit/VertexColor"));
    Render();
    EXPECT_EQ(Pixel(8, 16), (Color32{51, 102, 153, 255}));
    EXPECT_EQ(Pixel(24, 16), (Color32{0, 102, 255, 255}));
}

TEST_F(RasterizerTest, DirectionalLightShadesByTheAngleToTheSurface)
{
    Light::SetAmbientColor(Color::Black());
    auto* lightObject = SceneObject::Create("Light");
    Light* light = lightObject->AddComponent<Light>();
    light->SetIntensity(1.f);
    Mesh* quad = QuadMesh({-16, -16}, {16, 16});
    quad->SetNormals(std::vector<Vector3>(4, {0, 0, -1}));
    Add(quad, Colored("Lit/VertexColor", Color::White()));
    const struct
    {
        float yawDegrees;
        uint8_t expected;
    } rows[] = {{0.f, 255}, {60.f, 128}, {180.f, 0}};
    for (const auto& row : rows)
    {
        lightObject->GetTransform()->SetRotation(Quaternion::Euler(0.f, row.yawDegrees, 0.f));
        Render();
        EXPECT_EQ(Pixel(16, 16).r, row.expected) << row.yawDegrees;
    }
}

TEST_F(RasterizerTest, ImageIsTheSameWhateverTheThreadCount)
{
    Light::SetAmbientColor({0.3f, 0.3f, 0.3f, 1.f});
    SceneObject::Create("Light")->AddComponent<Light>();
    RenderTexture* big = RenderTexture::Create(200, 150, 24);
    camera->SetTargetTexture(big);
    camera->SetOrthographic(false);
    MeshRenderer* sphere =
        Add(MeshShapes::Sphere(6.f, 2000), Colored("Lit/VertexColor", Color::White()), {0, 0, 5});
    sphere->GetTransform()->SetRotation(Quaternion::Euler(20.f, 30.f, 0.f));
    // Large draws are set up in batches on several threads; blending both faces of a see-through
    // sphere shows whether its triangles still reach each pixel in submission order.
    Add(MeshShapes::Sphere(5.f, 3000), Colored("Sprites/Default", {0.f, 0.4f, 1.f, 0.5f}), {-5, 3, 0});
    Add(QuadMesh({-9, -9}, {9, 9}), Colored("Sprites/Default", {1.f, 0.f, 0.f, 0.4f}), {2, 2, 1});
    std::vector<std::vector<Color32>> images;
    for (int threads : {1, 3, 8})
    {
        Graphics::SetThreadCount(threads);
        Render();
        images.push_back(AllPixels(*big));
    }
    Graphics::SetThreadCount(0);
    EXPECT_EQ(images[0], images[1]);
    EXPECT_EQ(images[0], images[2]);
    EXPECT_GT(
        std::count_if(images[0].begin(), images[0].end(), [](Color32 c) { return c.b > 100 && c.b > c.r; }),
        500);
}

TEST_F(RasterizerTest, OverlayQuadsDrawOnTopOfTheCamerasInOrderAndClip)
{
    Graphics::SetScreenSize(32, 32);
    camera->SetTargetTexture(nullptr);
    Add(QuadMesh({-16, -16}, {16, 16}), Colored("Unlit/Color", Color::Blue()));
    Texture2D* white = Texture2D::Create(1, 1);
    white->Fill({255, 255, 255, 255});
    Graphics::AddOverlayCallback(
        [&](OverlayDrawList& list)
        {
            list.AddQuad(Rect(0, 0, 16, 32), white, Color::Red());
            list.SetClipRect(Rect(0, 0, 32, 8));
            list.AddQuad(Rect(8, 0, 24, 32), nullptr, {0.f, 1.f, 0.f, 0.5f});
        });
    Graphics::RenderFrame();
    const RenderTexture& screen = *Graphics::Screen();
    EXPECT_EQ(screen.GetTexel(4, 20), Red32);
    EXPECT_EQ(screen.GetTexel(24, 20), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(screen.GetTexel(12, 4), (Color32{128, 128, 0, 191})); // green at half over red
    EXPECT_EQ(screen.GetTexel(20, 4), (Color32{0, 128, 128, 191})); // green at half over blue
    EXPECT_EQ(screen.GetTexel(20, 12), (Color32{0, 0, 255, 255}));  // outside the clip
}

TEST_F(RasterizerTest, InstalledRendererDrawsEachFrame)
{
    Graphics::SetScreenSize(32, 32);
    camera->SetTargetTexture(nullptr);
    camera->SetBackgroundColor(Color::Green());
    Graphics::InstallRenderer();
    world.Step();
    EXPECT_EQ(Graphics::Screen()->GetTexel(0, 0), Green32);
}

// Shader colours become bytes by one rule: below zero and NaN give 0, one and above 255, the rest
// x * 255 + 0.5 truncated (so 0.7 gives 179 and 0.99999994 still 255).
TEST_F(RasterizerTest, ColoursBecomeBytesByClampingAndRounding)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        Color color;
        Color32 expected;
    };
    const Row rows[] = {
        {{nan, -0.5f, 0.f, 1.f}, {0, 0, 0, 255}},
        {{2.f, inf, -inf, 0.5f}, {255, 255, 0, 128}},
        {{0.1f, 0.3f, 0.7f, 0.9f}, {26, 77, 179, 230}},
        {{0.99999994f, 0.0019607843f, 1e-30f, -0.f}, {255, 1, 0, 0}},
    };
    MeshRenderer* quad = Add(QuadMesh({-16, -16}, {16, 16}), Colored("Unlit/Color", Color::White()));
    for (const Row& row : rows)
    {
        quad->SetSharedMaterial(Colored("Unlit/Color", row.color));
        Render();
        EXPECT_EQ(Pixel(8, 8), row.expected)
            << row.color.r << " " << row.color.g << " " << row.color.b << " " << row.color.a;
    }
}

namespace
{
// Discards every third column by the pixel position it is given and paints the rest with its
// interpolated value: the same logic called pixel by pixel (a plain program) and over whole spans.
template <class Base> struct ColumnProgram : Base
{
    Matrix4x4 mvp;
    void Vertex(const VertexInput& in, VertexOutput& out) const override
    {
        out.clip = mvp * Vector4(in.position, 1.f);
        out.varyings[0] = in.position.x;
        out.varyings[4] = in.position.y;
    }
    bool Pixel(const PixelInput& in, Color& out) const override
    {
        if (static_cast<int>(in.position.x) % 3 == 0)
            return false;
        out = {in.varyings[0] / 40.f + 0.5f, in.varyings[4] / 40.f + 0.5f, in.frontFacing ? 1.f : 0.f, 0.6f};
        return true;
    }
};
struct PlainColumns final : ColumnProgram<ShaderProgram>
{
};
struct SpanColumns final : ColumnProgram<PixelProgram<SpanColumns>>
{
};
template <class Program> void RegisterColumns(const char* name)
{
    Shader s = TransparentShader(name, 5);
    s.create = [](const ShaderContext& c)
    {
        auto p = std::make_unique<Program>();
        p->mvp = c.modelViewProjection;
        return p;
    };
    Shader::Register(s);
}
} // namespace

TEST_F(RasterizerTest, SpanProgramsDrawWhatPixelByPixelProgramsDraw)
{
    RegisterColumns<PlainColumns>("Test/PlainColumns");
    RegisterColumns<SpanColumns>("Test/SpanColumns");
    // Odd sizes, so rows end inside a block of four pixels, with triangles up to the far edges.
    RenderTexture* odd = RenderTexture::Create(37, 23, 24);
    camera->SetTargetTexture(odd);
    Mesh* fan = Mesh::Create();
    fan->SetVertices({{-17, -12, 0}, {-3, 15, 0}, {25, 4, 0}, {21, -11, 0}, {-20, 1, 0}});
    fan->SetTriangles({0, 1, 2, 0, 3, 2, 4, 1, 0});
    MeshRenderer* r = Add(fan, Material::Create("Test/PlainColumns"), {0, 0, 3});
    MeshRenderer* sphere =
        Add(MeshShapes::Sphere(9.f, 300), Colored("Lit/VertexColor", Color::White()), {4, 0, 6});
    std::vector<std::vector<Color32>> images;
    for (const char* shader : {"Test/PlainColumns", "Test/SpanColumns"})
    {
        r->SetSharedMaterial(Material::Create(shader));
        Render();
        images.push_back(AllPixels(*odd));
    }
    EXPECT_EQ(images[0], images[1]);
    // Alone, the fan leaves the discarded columns black: each pixel got its own position.
    sphere->SetEnabled(false);
    Render();
    int drawn = 0;
    for (int y = 0; y < odd->Height(); ++y)
        for (int x = 0; x < odd->Width(); ++x)
        {
            const bool black = odd->GetTexel(x, y) == Black32;
            ASSERT_TRUE(black || x % 3 != 0) << x << "," << y;
            drawn += black ? 0 : 1;
        }
    EXPECT_GT(drawn, 200);
}

TEST_F(RasterizerTest, RowsEndingInsideABlockOfFourAreDrawnAndDepthTestedToTheirLastPixel)
{
    // A red quad wider than the view, then (by its queue) a green one behind it: red must hide the
    // green up to the last column whatever the row's length.
    camera->SetOrthographicSize(2.5f);
    Material* red = Colored("Unlit/Color", Color::Red());
    Material* green = Colored("Unlit/Color", Color::Green());
    green->SetRenderQueue(RenderQueue::Geometry + 100);
    Add(QuadMesh({-40.f, -2.5f}, {40.f, 2.5f}), red, {0, 0, 1});
    Add(QuadMesh({-40.f, -2.5f}, {40.f, 2.5f}), green, {0, 0, 2});
    for (int width : {29, 30, 31, 33})
    {
        RenderTexture* t = RenderTexture::Create(width, 5, 24);
        camera->SetTargetTexture(t);
        Render();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(t->GetTexel(x, y), Red32) << "width " << width << " at " << x << "," << y;
    }
}

TEST_F(RasterizerTest, FullyTransparentDrawsLeaveEveryByteValueAsItWas)
{
    camera->SetClearFlags(CameraClearFlags::Nothing);
    uint8_t* bytes = target->RawData();
    for (size_t i = 0; i < target->RawSize(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 % 256);
    const std::vector<uint8_t> before(bytes, bytes + target->RawSize());
    MeshRenderer* quad =
        Add(QuadMesh({-16, -16}, {16, 16}), Colored("Sprites/Default", {1.f, 1.f, 1.f, 0.f}));
    for (const Color c :
         {Color(1.f, 0.5f, 0.25f, 0.f), Color(0.f, 0.f, 0.f, 0.f), Color(3.f, -2.f, 0.7f, -0.f)})
    {
        quad->SetSharedMaterial(Colored("Sprites/Default", c));
        Render();
        ASSERT_EQ(std::vector<uint8_t>(bytes, bytes + target->RawSize()), before) << c.r << " " << c.g;
    }
}

namespace
{
// Texture times vertex colour through Texture::Sample, pixel by pixel: the exact reference of the
// built-in textured programs.
struct ExactTexture final : ShaderProgram
{
    Matrix4x4 mvp;
    const Texture* texture = nullptr;
    void Vertex(const VertexInput& in, VertexOutput& out) const override
    {
        out.clip = mvp * Vector4(in.position, 1.f);
        out.varyings[0] = in.uv[0].x;
        out.varyings[1] = in.uv[0].y;
        out.varyings[2] = in.color.r;
        out.varyings[3] = in.color.a;
    }
    bool Pixel(const PixelInput& in, Color& out) const override
    {
        const Color t = texture->Sample({in.varyings[0], in.varyings[1]});
        out = {t.r * in.varyings[2], t.g * in.varyings[2], t.b * in.varyings[2], t.a * in.varyings[3]};
        return true;
    }
};
} // namespace

// The built-in textured programs sample in fixed point: over a skewed, scaled and wrapped mapping of an
// odd-sized texture, blended by alpha, every pixel is within one step of the exact program's.
TEST_F(RasterizerTest, TexturedSpansStayWithinOneStepOfExactSampling)
{
    Shader s = TransparentShader("Test/ExactTexture", 4);
    s.create = [](const ShaderContext& c)
    {
        auto p = std::make_unique<ExactTexture>();
        p->mvp = c.modelViewProjection;
        p->texture = c.GetTexture(Shader::PropertyToId("_MainTex"));
        return p;
    };
    Shader::Register(s);
    Texture2D* texture = Texture2D::Create(7, 5);
    std::vector<Color32> texels;
    for (int i = 0; i < 35; ++i)
        texels.push_back({static_cast<uint8_t>(i * 71), static_cast<uint8_t>(i * 29),
                          static_cast<uint8_t>(255 - i * 7), static_cast<uint8_t>(100 + i * 4)});
    texture->SetPixels32(texels);
    Mesh* quad = QuadMesh({-15, -13}, {14, 16});
    quad->SetUVs(0, std::vector<Vector2>{{-0.3f, 0.1f}, {0.2f, 1.9f}, {2.4f, 1.6f}, {1.7f, -0.2f}});
    quad->SetColors(std::vector<Color>(4, Color(0.9f, 0.9f, 0.9f, 0.8f)));
    MeshRenderer* r = Add(quad, Material::Create("Sprites/Default"));
    Add(QuadMesh({-16, -16}, {16, 16}), Colored("Unlit/Color", {0.2f, 0.5f, 0.7f, 1.f}), {0, 0, 5});
    std::vector<std::vector<Color32>> images;
    for (const char* shader : {"Sprites/Default", "Test/ExactTexture"})
    {
        Material* m = Material::Create(shader);
        m->SetMainTexture(texture);
        r->SetSharedMaterial(m);
        Render();
        images.push_back(AllPixels(*target));
    }
    int differing = 0;
    for (size_t i = 0; i < images[0].size(); ++i)
    {
        const Color32 a = images[0][i], b = images[1][i];
        const int diff[4] = {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
        for (int ch = 0; ch < 4; ++ch)
            ASSERT_LE(std::abs(diff[ch]), 1) << "pixel " << i << " channel " << ch;
        differing += a == b ? 0 : 1;
    }
    // The mapping reaches the edges and wraps: most pixels are textured, so the check means something.
    EXPECT_NE(images[0][16 * 32 + 16], (Color32{51, 128, 179, 255}));
    EXPECT_LT(differing, static_cast<int>(images[0].size()) / 4);
}
