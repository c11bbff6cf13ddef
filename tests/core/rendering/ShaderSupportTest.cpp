/*
 * Checks the components that feed the game's shaders. The light and fog components write their
 * fields to shader globals and keywords, and the pixel tests draw a red quad to show that those
 * values reach the picture. The vignette is checked as a mesh, as material values and as a
 * rendered image, and the vertex animation component through the mesh its object draws. Where a
 * component must start with its fields already filled, it is added between BeginConstruction and
 * EndConstruction, which holds back its start until the second call.
 */
#include "core/rendering/FogManager.h"
#include "core/rendering/LightSettings.h"
#include "core/rendering/ShaderLibrary.h"
#include "core/rendering/VertexAnimationShifter.h"
#include "core/rendering/VignetteRenderer.h"

#include "engine/math/Quaternion.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using engine::Color;
using engine::Shader;

class ShaderSupportTest : public ::testing::Test
{
  protected:
    ShaderSupportTest()
    {
        ShaderLibrary::RegisterShaders();
        world.MakeScene();
    }
    engine::testing::World world;
};

TEST_F(ShaderSupportTest, LightSettingsPublishesItsGlobalsAndKeywords)
{
    engine::SceneObject* object = engine::SceneObject::Create("Light");
    // Added outside such a pair, the component would publish its default values at once. Here the
    // globals are first written at EndConstruction, with the fields set in between.
    engine::SceneObject::BeginConstruction();
    auto* settings = object->AddComponent<LightSettings>();
    settings->useCustomSpecDir = true;
    settings->screenSpaceFog = true;
    settings->fogTopColor = {1.f, 0.f, 0.f, 1.f};
    settings->fogBottomColor = {0.f, 0.f, 1.f, 1.f};
    settings->fogStart = 2.f;
    settings->fogLength = 5.f;
    settings->lutIntensity = 0.5f;
    settings->lutColors = 16;
    engine::SceneObject::EndConstruction();

    EXPECT_EQ(Shader::GetGlobalInt("_UseCustomSpecDir"), 1);
    EXPECT_EQ(Shader::GetGlobalVector("_SpecDir"), engine::Vector4(0.f, 0.f, -1.f, 0.f)); // facing +z
    EXPECT_EQ(Shader::GetGlobalColor("_FogTopColor"), Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(Shader::GetGlobalColor("_FogBottomColor"), Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), 2.f);
    EXPECT_EQ(Shader::GetGlobalFloat("_FogLength"), 5.f);
    EXPECT_EQ(Shader::GetGlobalFloat("_LutIntensity"), 0.5f);
    EXPECT_EQ(Shader::GetGlobalInt("_LutColors"), 16);
    EXPECT_TRUE(Shader::IsKeywordEnabled("SCREENSPACE_FOG"));
    // No lookup table: the keyword is off and the texture is none.
    EXPECT_FALSE(Shader::IsKeywordEnabled("LUT"));
    EXPECT_EQ(Shader::GetGlobalTexture("_ColorGrade_LUT"), nullptr);

    // A strip of sixteen tiles of 16 by 16, which fits the lutColors of 16 set above.
    engine::Texture2D* lut = engine::Texture2D::Create(256, 16);
    settings->lut = lut;
    settings->useCustomSpecDir = false;
    object->GetTransform()->SetRotation(engine::Quaternion::Euler(0.f, 90.f, 0.f));
    settings->SetFogSettings(false, 1.f, 3.f);
    // Takes the fields and the rotation as they stand at this call, so the changes above have to
    // come before it.
    settings->Apply();
    EXPECT_TRUE(Shader::IsKeywordEnabled("LUT"));
    EXPECT_EQ(Shader::GetGlobalTexture("_ColorGrade_LUT"), lut);
    EXPECT_EQ(Shader::GetGlobalInt("_UseCustomSpecDir"), 0);
    // A turn of 90 degrees about y points the object along +x, and the published direction is the
    // opposite, (-1, 0, 0). The rotation leaves tiny remainders, hence the tolerance.
    const engine::Vector4 spec = Shader::GetGlobalVector("_SpecDir");
    EXPECT_NEAR(spec.x, -1.f, 1e-5f);
    EXPECT_NEAR(spec.z, 0.f, 1e-5f);
}

TEST_F(ShaderSupportTest, FogManagerDefaultsAndValues)
{
    auto* fog = engine::SceneObject::Create("Fog")->AddComponent<FogManager>();
    // The fallback differs from the expected default in each of these reads, so a global that was
    // never written fails the check and does not pass by chance.
    EXPECT_EQ(Shader::GetGlobalFloat("_MinFogDistance", -1.f), 0.f);
    EXPECT_EQ(Shader::GetGlobalFloat("_MaxFogDistance", -1.f), 0.f);
    EXPECT_EQ(Shader::GetGlobalColor("_FogColor", Color::White()), Color(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(Shader::GetGlobalFloat("_MaxFogPercent", -1.f), 1.f);
    fog->minFogDistance = 3.f;
    fog->maxFogDistance = 9.f;
    fog->fogColor = {0.2f, 0.4f, 0.6f, 1.f};
    fog->maxFogPercent = 0.5f;
    fog->GetSceneObject()->SetActive(false);
    fog->GetSceneObject()->SetActive(true); // enabling writes again
    EXPECT_EQ(Shader::GetGlobalFloat("_MinFogDistance"), 3.f);
    EXPECT_EQ(Shader::GetGlobalFloat("_MaxFogDistance"), 9.f);
    EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Color(0.2f, 0.4f, 0.6f, 1.f));
    EXPECT_EQ(Shader::GetGlobalFloat("_MaxFogPercent"), 0.5f);
}

// A camera looking at a red quad that fills its view, drawn with the game's lit and fogged shader.
class FogPixelTest : public ShaderSupportTest
{
  protected:
    FogPixelTest()
    {
        engine::Graphics::SetThreadCount(1);
        // With two rows the pixel centres lie at a quarter and three quarters of the height, which
        // gives the screen-height fog two distinct, exact samples.
        target = engine::RenderTexture::Create(2, 2, 24);
        auto* cameraObject = engine::SceneObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        // Without perspective the quad has the same view depth of 5 at every pixel, so distance
        // fog is even across it. A size of 1 shows two units of height, and the quad is four units
        // wide and high.
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.f);
        camera->SetTargetTexture(target);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black());

        auto* quad = engine::SceneObject::Create("Quad");
        quad->GetTransform()->SetPosition({0.f, 0.f, 5.f});
        quad->GetTransform()->SetRotation(engine::Quaternion::Euler(0.f, 180.f, 0.f)); // face the camera
        engine::Mesh* mesh = engine::Mesh::Create();
        mesh->SetVertices({{-2.f, -2.f, 0.f}, {-2.f, 2.f, 0.f}, {2.f, 2.f, 0.f}, {2.f, -2.f, 0.f}});
        // Along +z in the mesh's own space; the half turn of the object points them back at the
        // camera.
        mesh->SetNormals(std::vector<engine::Vector3>(4, engine::Vector3(0.f, 0.f, 1.f)));
        // Both triangles are listed in both windings, so the quad is drawn whichever side is
        // culled.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2});
        quad->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        material = engine::Material::Create(ShaderLibrary::LitFog);
        material->SetColor({1.f, 0.f, 0.f, 1.f});
        quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    // Draws anew on each call, so globals and keywords changed between two calls take effect in
    // the second.
    engine::Color32 Pixel(int x, int y)
    {
        engine::Graphics::RenderCamera(*camera, target);
        return target->GetTexel(x, y);
    }
    engine::RenderTexture* target = nullptr;
    engine::Camera* camera = nullptr;
    engine::Material* material = nullptr;
};

bool Same(engine::Color32 a, engine::Color32 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(FogPixelTest, ScreenSpaceFogBlendsItsTwoColoursByScreenHeightOnlyWhileOn)
{
    engine::SceneObject::BeginConstruction();
    auto* settings = engine::SceneObject::Create("Light")->AddComponent<LightSettings>();
    settings->fogTopColor = {0.8f, 0.f, 0.f, 1.f};
    settings->fogBottomColor = {0.f, 0.f, 0.8f, 1.f};
    settings->fogStart = 0.f;
    // So short that the quad, 5 units away, lies thousands of lengths into the fog. The fog is at
    // full strength there and none of the material's red is left in the result.
    settings->fogLength = 0.001f;
    engine::SceneObject::EndConstruction();
    // The switch was left at its default, so the fog colours are already in the globals but must
    // not show.
    EXPECT_TRUE(Same(Pixel(0, 0), {255, 0, 0, 255})); // keyword off: the material's colour

    settings->SetFogSettings(true, 0.f, 0.001f);
    // Rows at a quarter and three quarters of the height: 0.25 and 0.75 of the way from bottom to top.
    EXPECT_TRUE(Same(Pixel(0, 0), {51, 0, 153, 255}));
    // Upper row: red is 0.75 * 0.8 * 255 = 153 and blue 0.25 * 0.8 * 255 = 51. The lower row has
    // the two swapped.
    EXPECT_TRUE(Same(Pixel(1, 1), {153, 0, 51, 255}));
}

TEST_F(FogPixelTest, DistanceFogOfTheFogManagerReachesTheShader)
{
    engine::SceneObject::BeginConstruction();
    auto* fog = engine::SceneObject::Create("Fog")->AddComponent<FogManager>();
    fog->minFogDistance = 0.f;
    fog->maxFogDistance = 10.f; // the quad is 5 away: half way
    fog->fogColor = {0.f, 1.f, 0.f, 1.f};
    fog->maxFogPercent = 1.f;
    engine::SceneObject::EndConstruction();
    // Half of the red and half of the green: 0.5 * 255 = 127.5, which rounds to 128 in both
    // channels.
    EXPECT_TRUE(Same(Pixel(0, 0), {128, 128, 0, 255}));
}

TEST(VignetteMeshTest, EightMarkedCornerVerticesInFourEdgeStrips)
{
    engine::testing::World world;
    engine::Mesh* mesh = Vignette::VignetteRenderer::CreateMesh();
    // Each corner appears twice at the same place, so the strips have no area in the mesh itself.
    // Only the mark in the UVs, 0 for even and 1 for odd vertices, tells the two of a pair apart.
    const std::vector<engine::Vector3> positions = {{-1, -1, 0}, {-1, -1, 0}, {-1, 1, 0}, {-1, 1, 0},
                                                    {1, 1, 0},   {1, 1, 0},   {1, -1, 0}, {1, -1, 0}};
    EXPECT_EQ(mesh->Vertices(), positions);
    EXPECT_EQ(mesh->Normals(), std::vector<engine::Vector3>(8, engine::Vector3(0, 0, 1)));
    std::vector<engine::Vector4> uvs;
    mesh->GetUVs(0, uvs);
    ASSERT_EQ(uvs.size(), 8u);
    EXPECT_EQ(mesh->UvDimension(0), 4);
    for (size_t i = 0; i < uvs.size(); ++i)
    {
        const float mark = i % 2 == 0 ? 0.f : 1.f;
        EXPECT_EQ(uvs[i], engine::Vector4(mark, mark, mark, mark)) << i;
    }
    // Six indices for each edge, joining one corner pair to the next: 0 and 1 with 2 and 3, and so
    // on. The last edge runs from 6 and 7 back to 0 and 1 and closes the frame.
    EXPECT_EQ(mesh->Triangles(),
              (std::vector<int>{0, 1, 2, 1, 3, 2, 2, 3, 5, 2, 5, 4, 4, 5, 7, 4, 7, 6, 6, 7, 1, 6, 1, 0}));
}

// One camera target and what the material should receive for it: ratio is width over height, so
// 1080 / 1920 = 0.5625, and vertical is 1 when the target is taller than wide.
struct AspectRow
{
    int width;
    int height;
    float ratio;
    float vertical;
};

TEST_F(ShaderSupportTest, VignetteMaterialFollowsTheCameraAndHidesAtZeroTransparency)
{
    for (const AspectRow row :
         {AspectRow{1080, 1920, 0.5625f, 1.f}, AspectRow{1920, 1080, 1920.f / 1080.f, 0.f}})
    {
        // Adds the width to failure messages, which otherwise would not tell the two rows apart.
        SCOPED_TRACE(row.width);
        engine::SceneObject* object = engine::SceneObject::Create("Camera");
        engine::SceneObject::BeginConstruction();
        auto* cam = object->AddComponent<engine::Camera>();
        // The ratio comes from this target, so it has to be in place before the vignette starts at
        // EndConstruction.
        cam->SetTargetTexture(engine::RenderTexture::Create(row.width, row.height, 0));
        cam->SetNearClipPlane(0.5f);
        auto* vignette = object->AddComponent<Vignette::VignetteRenderer>();
        vignette->width = 0.1f;
        engine::SceneObject::EndConstruction();

        engine::Material* mat = vignette->material.Get();
        ASSERT_NE(mat, nullptr);
        EXPECT_FLOAT_EQ(mat->GetFloat("_Ratio"), row.ratio);
        EXPECT_EQ(mat->GetFloat("_Vertical"), row.vertical);
        EXPECT_EQ(mat->GetFloat("_Width"), 0.1f);
        EXPECT_EQ(mat->GetInt("_BlendSrc"), 5);
        EXPECT_EQ(mat->GetInt("_BlendDst"), 10);
        EXPECT_EQ(mat->GetRenderQueue(), 4000);
        engine::Transform* root = vignette->root.Get();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetSceneObject()->Name(), "Vignette");
        EXPECT_EQ(root->Parent(), object->GetTransform());
        // Slightly beyond the near plane at 0.5. At or before that plane the overlay would be
        // clipped away.
        EXPECT_NEAR(root->LocalPosition().z, 0.6f, 1e-6f);

        // Zero switches the child object off, so nothing is drawn for an invisible overlay. A
        // later value above zero must switch it on again as well as write the property.
        vignette->SetTransparency(0.f);
        EXPECT_FALSE(root->GetSceneObject()->ActiveSelf());
        vignette->SetTransparency(0.5f);
        EXPECT_TRUE(root->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(mat->GetFloat("_Transparency"), 0.5f);
    }
}

TEST_F(ShaderSupportTest, VignetteDarkensTheEdgeAndLeavesTheCentre)
{
    engine::Graphics::SetThreadCount(1);
    engine::RenderTexture* target = engine::RenderTexture::Create(20, 20, 24);
    engine::SceneObject* object = engine::SceneObject::Create("Camera");
    engine::SceneObject::BeginConstruction();
    auto* cam = object->AddComponent<engine::Camera>();
    cam->SetTargetTexture(target);
    cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // White, so that any darkening by the overlay shows as a drop from 255.
    cam->SetBackgroundColor(Color::White());
    auto* vignette = object->AddComponent<Vignette::VignetteRenderer>();
    vignette->width = 0.5f;
    engine::SceneObject::EndConstruction();
    ASSERT_NE(vignette->material.Get(), nullptr);
    engine::Graphics::RenderCamera(*cam, target);
    // The texel in the middle must be untouched to the last bit, while the one on the left edge at
    // the same height must fall below a quarter of full brightness.
    EXPECT_TRUE(Same(target->GetTexel(10, 10), {255, 255, 255, 255}));
    EXPECT_LT(target->GetTexel(0, 10).r, 64);
}

TEST_F(ShaderSupportTest, VertexAnimationShifterWritesTheOffsetIntoChannelThree)
{
    engine::Mesh* shared = engine::Mesh::Create();
    shared->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // All twelve numbers differ, so a value written to the wrong component or vertex is noticed.
    const std::vector<engine::Vector4> original = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    shared->SetUVs(3, original);

    // Builds a new object around the same shared mesh on each call and returns the third UV
    // channel of the mesh the object really draws, which is where the component's result is found.
    auto make = [&](int offset)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Animated");
        engine::SceneObject::BeginConstruction();
        // The mesh has to be assigned before the component starts, and the construction pair holds
        // that start back until both are in place.
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(shared);
        object->AddComponent<VertexAnimation::VertexAnimationShifter>()->offset = offset;
        engine::SceneObject::EndConstruction();
        std::vector<engine::Vector4> uvs;
        object->GetComponent<engine::MeshFilter>()->DrawnMesh()->GetUVs(3, uvs);
        return uvs;
    };
    // A nonzero offset is written as it is into z, and x, y and w stay: (1, 2, 3, 4) becomes (1,
    // 2, 7, 4).
    const auto fixed = make(7);
    ASSERT_EQ(fixed.size(), 3u);
    for (size_t i = 0; i < fixed.size(); ++i)
        EXPECT_EQ(fixed[i], engine::Vector4(original[i].x, original[i].y, 7.f, original[i].w));
    std::vector<engine::Vector4> sharedUvs;
    shared->GetUVs(3, sharedUvs);
    EXPECT_EQ(sharedUvs, original); // each object writes its own copy

    // With an offset of 0 the result is not fixed, so the loop checks a range on several objects:
    // from 0 to 999, and whole, since a fraction would be lost on the way through int and break
    // the equality.
    for (int i = 0; i < 5; ++i)
    {
        const float z = make(0)[0].z;
        EXPECT_GE(z, 0.f);
        EXPECT_LE(z, 999.f);
        EXPECT_EQ(z, static_cast<float>(static_cast<int>(z)));
    }
}
} // namespace
