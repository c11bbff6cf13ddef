/*
 * Renders the same scene with and without a replacement shader on the camera, and checks which
 * camera settings CopyFrom carries over. Flat-colour shaders make the program that ran readable
 * from a single pixel, so the tests register shaders, add objects, render the fixture's target and
 * compare texels. One camera is rendered several times in a test, so each result depends on the
 * replacement set just before it and on the black clear that wipes the previous image.
 */
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Shader.h"

#include <memory>

using namespace engine;
using rendertest::RenderFixture;

namespace
{
// Paints every pixel one fixed colour, whatever the material says.
struct Flat final : ShaderProgram
{
    Matrix4x4 mvp;
    Color color;
    Flat(const ShaderContext& c, Color k) : mvp(c.modelViewProjection), color(k) {}
    void Vertex(const VertexInput& in, VertexOutput& out) const override
    {
        out.clip = mvp * Vector4(in.position, 1.f);
    }
    bool Pixel(const PixelInput&, Color& out) const override
    {
        out = color;
        return true;
    }
};

// The lambda holds its own copy of the colour, so programs can still be created after this
// function returns. A null renderType leaves the tag list empty, which gives the untagged case; it
// is tested first because a string cannot be built from null.
Shader FlatShader(const char* name, Color k, const char* renderType)
{
    Shader s;
    s.name = name;
    s.create = [k](const ShaderContext& c) { return std::make_unique<Flat>(c, k); };
    if (renderType)
        s.tags = {{"RenderType", renderType}};
    return s;
}

struct ReplacementShaderTest : RenderFixture
{
};
} // namespace

TEST_F(ReplacementShaderTest, EachMaterialsTagPicksTheReplacementProgramOrSkipsIt)
{
    Shader::Register(FlatShader("Test/Untagged", Color::White(), nullptr));
    // Left: an opaque standard material; middle: a transparent one; right: an untagged shader.
    Add(rendertest::QuadMesh({-16, -4}, {-6, 4}), Colored("Unlit/Color", Color::Red()));
    Add(rendertest::QuadMesh({-5, -4}, {5, 4}), Colored("Sprites/Default", Color::White()));
    Add(rendertest::QuadMesh({6, -4}, {16, 4}), Material::Create("Test/Untagged"));
    Render();
    // Pixel (4, 16) has its centre at world (4.5 - 16, 16.5 - 16) = (-11.5, 0.5), inside the left
    // quad. Columns 16 and 28 lie at x = 0.5 and 12.5, inside the middle and right ones.
    EXPECT_EQ(Pixel(4, 16), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(16, 16), Color32(255, 255, 255, 255));
    EXPECT_EQ(Pixel(28, 16), Color32(255, 255, 255, 255));

    Shader replacement = FlatShader("Test/Replacement", Color::Green(), "Opaque");
    // The sub-shader is added before Register, so the registered shader answers for both tags.
    replacement.subShaders.push_back(
        FlatShader("Test/Replacement/Transparent", Color::Blue(), "Transparent"));
    const Shader* registered = Shader::Register(replacement);
    camera->SetReplacementShader(registered, "RenderType");
    Render();
    EXPECT_EQ(Pixel(4, 16), Color32(0, 255, 0, 255));  // "Opaque": the shader itself
    EXPECT_EQ(Pixel(16, 16), Color32(0, 0, 255, 255)); // "Transparent": its sub-shader
    EXPECT_EQ(Pixel(28, 16), Color32(0, 0, 0, 255));   // no tag: not drawn

    // No sub-shader for the transparent tag: that material is skipped too.
    camera->SetReplacementShader(Shader::Find(ViewNormalsShaderName), "RenderType");
    Render();
    EXPECT_EQ(Pixel(16, 16), Color32(0, 0, 0, 255));
    // An empty tag draws everything through the replacement.
    camera->SetReplacementShader(Shader::Find("Test/Replacement"), "");
    Render();
    // The untagged quad, black under the tagged lookup above, now turns green because its missing
    // tag no longer matters.
    EXPECT_EQ(Pixel(28, 16), Color32(0, 255, 0, 255));
    camera->ResetReplacementShader();
    Render();
    EXPECT_EQ(Pixel(4, 16), Color32(255, 0, 0, 255));
}

TEST_F(ReplacementShaderTest, ViewNormalsDrawTheNormalAsAColour)
{
    Add(MeshShapes::Quad({8, 8}), Colored("Unlit/Color", Color::Red()));
    camera->SetReplacementShader(Shader::Find(ViewNormalsShaderName), "RenderType");
    Render();
    // The quad faces the camera: +z in view space.
    const Color32 c = Pixel(16, 16);
    // A zero component maps to the middle of the byte range, 0.5 * 255 = 127.5, which may round
    // either way, hence the tolerance of 1. The z component of 1 maps to exactly 255.
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.g, 128, 1);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(Shader::Find(ViewNormalsShaderName)->GetTag("RenderType"), "Opaque");
}

TEST_F(ReplacementShaderTest, CopyFromTakesEverySettingButTheMainMarkAndEffects)
{
    camera->SetDepthTextureMode(DepthTextureMode::Depth | DepthTextureMode::DepthNormals);
    camera->SetFieldOfView(33.f);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(50.f);
    camera->SetDepth(3.f);
    camera->SetCullingMask(0x5u);
    camera->SetRect(Rect(0.f, 0.f, 0.5f, 1.f));
    // The main mark and an effect are set on the source so that the last two checks would fail if
    // CopyFrom took them along.
    camera->SetIsMain(true);
    camera->AddImageEffect([](RenderTexture*, RenderTexture*) {});
    camera->SetReplacementShader(Shader::Find(ViewNormalsShaderName), "RenderType");
    auto* copy = SceneObject::Create("Copy")->AddComponent<Camera>();
    copy->CopyFrom(*camera);
    EXPECT_TRUE(copy->Orthographic());
    EXPECT_FLOAT_EQ(copy->OrthographicSize(), 16.f);
    EXPECT_FLOAT_EQ(copy->FieldOfView(), 33.f);
    EXPECT_FLOAT_EQ(copy->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(copy->FarClipPlane(), 50.f);
    EXPECT_FLOAT_EQ(copy->Depth(), 3.f);
    EXPECT_EQ(copy->ClearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(copy->BackgroundColor(), Color::Black());
    EXPECT_EQ(copy->CullingMask(), 0x5u);
    EXPECT_EQ(copy->TargetTexture(), target);
    EXPECT_EQ(copy->GetRect().width, 0.5f);
    EXPECT_EQ(copy->GetDepthTextureMode(), DepthTextureMode::Depth | DepthTextureMode::DepthNormals);
    EXPECT_EQ(copy->ReplacementShader(), camera->ReplacementShader());
    EXPECT_EQ(copy->ReplacementTag(), "RenderType");
    EXPECT_FALSE(copy->IsMain());
    EXPECT_TRUE(copy->ImageEffects().empty());
}
