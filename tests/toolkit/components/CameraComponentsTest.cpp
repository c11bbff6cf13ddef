/*
 * Checks camera components through the camera's settings and through rendered pixels. The
 * maintainer tests work out the size or field of view that a given aspect ratio should produce,
 * then copy settings from one maintainer to another, at once or as a blend. The pixel tests draw a
 * simple quad and read back colours, with a custom inverting shader for the post process and a
 * second camera that renders normals into a global texture. Components that read their settings on
 * activation are configured while their object is inactive.
 */
#include "engine/math/Color32.h"
#include "engine/motion/Tweens.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Shader.h"
#include "toolkit/components/CameraMaintainer.h"
#include "toolkit/components/CameraPostProcess.h"
#include "toolkit/components/ToonWaterScripts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace engine;
using namespace TamselExtra;

namespace
{
struct AspectRow
{
    std::string name;
    float aspect;
    bool isMax;
    // The default limits are a half width of 9 and a half height of 16. Without isMax the larger
    // of 9 / aspect and 16 wins, so 0.45 gives 20; with isMax the smaller wins, so 0.75 gives 12.
    float expected;
};

struct OrthoLimits : ::testing::TestWithParam<AspectRow>
{
    engine::testing::World world;
};

// Converts a horizontal field of view to the vertical one: the tangent of the half angle is
// divided by the aspect. For 40 degrees, an aspect of 0.3 gives about 101 degrees and 1.5 about
// 27.
float VerticalFor(float horizontalDegrees, float aspect)
{
    const float r = std::numbers::pi_v<float> / 180.f;
    return 2.f * std::atan(std::tan(horizontalDegrees * r / 2.f) / aspect) / r;
}
} // namespace

TEST_P(OrthoLimits, SizeKeepsTheVisibleHalfWidthAndHeight)
{
    const AspectRow& row = GetParam();
    world.MakeScene();
    SceneObject* go = SceneObject::Create("cam");
    // Adding components to an inactive object delays their start until aspect and isMax are set.
    // Activation then has to fit the camera without an explicit call.
    go->SetActive(false);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetAspect(row.aspect);
    auto* maintainer = go->AddComponent<CameraMaintainer>();
    maintainer->isMax = row.isMax;
    go->SetActive(true);
    EXPECT_NEAR(cam->OrthographicSize(), row.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, OrthoLimits,
                         ::testing::Values(AspectRow{"Portrait9x16", 9.f / 16.f, false, 16.f},
                                           AspectRow{"ThreeByFour", 0.75f, false, 16.f},
                                           AspectRow{"Tall9x20", 0.45f, false, 20.f},
                                           AspectRow{"Tall9x20Max", 0.45f, true, 16.f},
                                           AspectRow{"ThreeByFourMax", 0.75f, true, 12.f},
                                           AspectRow{"Landscape", 16.f / 9.f, false, 16.f}),
                         [](const auto& info) { return info.param.name; });

TEST(CameraMaintainerTest, PerspectiveKeepsTheHorizontalFieldOnNarrowScreens)
{
    engine::testing::World world;
    world.MakeScene();
    SceneObject* go = SceneObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    auto* m = go->AddComponent<CameraMaintainer>();
    struct Row
    {
        float aspect;
        bool isMax;
        float expected;
    };
    // The limits are 40 degrees horizontally and 60 vertically. At 0.3 the choice is between about
    // 101 and 60, at 1.5 between about 27 and 60; isMax picks the smaller in both.
    for (const Row& r : {Row{0.3f, false, VerticalFor(40.f, 0.3f)}, Row{0.3f, true, 60.f},
                         Row{1.5f, false, 60.f}, Row{1.5f, true, VerticalFor(40.f, 1.5f)}})
    {
        cam->SetAspect(r.aspect);
        m->isMax = r.isMax;
        m->MaintainCamera();
        // The tolerance is wider than for the sizes because the angle passes through tan, atan and
        // a degree conversion.
        EXPECT_NEAR(cam->FieldOfView(), r.expected, 1e-3f) << r.aspect << " " << r.isMax;
    }
    EXPECT_GT(VerticalFor(40.f, 0.3f), 60.f); // a very narrow screen widens the vertical field

    // Without a camera nothing happens.
    auto* lone = SceneObject::Create("lone")->AddComponent<CameraMaintainer>();
    lone->MaintainCamera();
    EXPECT_EQ(lone->GetCamera(), nullptr);
}

TEST(CameraMaintainerTest, CopyAnotherAtOnceAndBlended)
{
    engine::testing::World world{10};
    world.MakeScene();
    world.Step();
    SceneObject* go = SceneObject::Create("cam");
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetAspect(0.5f);
    auto* m = go->AddComponent<CameraMaintainer>();
    // At an aspect of 0.5 the width limit asks for 9 / 0.5 = 18, which is above the height limit
    // of 16.
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 18.f);
    auto* other = SceneObject::Create("other")->AddComponent<CameraMaintainer>();
    other->orthoSize = {5.f, 30.f};
    other->perspFOV = {20.f, 90.f};
    other->isMax = true;

    // At once without apply: the values only.
    EXPECT_EQ(m->CopyAnother(other, 0.f, false), nullptr);
    EXPECT_EQ(m->orthoSize, Vector2(5.f, 30.f));
    EXPECT_EQ(m->perspFOV, Vector2(20.f, 90.f));
    EXPECT_TRUE(m->isMax);
    // The new limits are stored, but the camera keeps its old size until they are applied.
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 18.f);

    // Blended over 1 s with apply: the camera follows every update, with the two hooks around it.
    auto* back = SceneObject::Create("back")->AddComponent<CameraMaintainer>(); // the defaults
    int pre = 0, post = 0;
    auto seq = m->CopyAnother(
        back, 1.f, true, [&] { ++pre; }, [&] { ++post; });
    ASSERT_NE(seq, nullptr);
    world.Step();
    EXPECT_FALSE(m->isMax); // the first callback copied it
    EXPECT_GT(pre, 0);
    // The hooks come in pairs around each update, so equal counts show that none was left half
    // done.
    EXPECT_EQ(pre, post);
    // One frame is a tenth of the blend from 5 to 9, so x must have left its start without
    // arriving.
    EXPECT_GT(m->orthoSize.x, 5.f);
    EXPECT_LT(m->orthoSize.x, 9.f);
    // Together with the earlier frame this makes 1.2 s, past the 1 s blend, so the limits must
    // equal the target exactly.
    world.StepSeconds(1.1f);
    EXPECT_EQ(m->orthoSize, Vector2(9.f, 16.f));
    EXPECT_EQ(m->perspFOV, Vector2(40.f, 60.f));
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 18.f);

    // A new copy kills the running blend.
    m->CopyAnother(other, 1.f, false);
    // After 0.2 s the limits are on their way to (5, 30). If that blend survived the immediate
    // copy, the following second would carry them there.
    world.Step(2);
    m->CopyAnother(back, 0.f, false);
    world.StepSeconds(1.f);
    EXPECT_EQ(m->orthoSize, Vector2(9.f, 16.f));
}

namespace
{
struct CameraPixels : rendertest::RenderFixture
{
};

// Inverts the colour it reads from "_MainTex".
struct Invert final : ShaderProgram
{
    Matrix4x4 mvp;
    // Points to a texture that this program does not own. When it is null, Pixel treats the input
    // as black and so puts out white.
    const Texture* tex;
    explicit Invert(const ShaderContext& c)
        : mvp(c.modelViewProjection), tex(c.GetTexture(Shader::PropertyToId("_MainTex")))
    {
    }
    void Vertex(const VertexInput& in, VertexOutput& out) const override
    {
        // Position goes to clip space, and the texture coordinates travel in the first two
        // varyings, which is why varyingCount is set to 2 at registration.
        out.clip = mvp * Vector4(in.position, 1.f);
        out.varyings[0] = in.uv[0].x;
        out.varyings[1] = in.uv[0].y;
    }
    bool Pixel(const PixelInput& in, Color& out) const override
    {
        const Color c = tex ? tex->Sample({in.varyings[0], in.varyings[1]}) : Color::Black();
        // Alpha is fixed at 1 and not inverted, since an opaque input would otherwise come out
        // fully transparent.
        out = {1.f - c.r, 1.f - c.g, 1.f - c.b, 1.f};
        return true;
    }
};
} // namespace

TEST_F(CameraPixels, PostProcessOnOffAndWithoutMaterial)
{
    Shader invert;
    invert.name = "Test/Invert";
    invert.varyingCount = 2;
    // With culling and the depth test off, neither the winding nor the stored depth can reject the
    // pass over the image.
    invert.state.cull = CullMode::Off;
    invert.state.depthTest = false;
    invert.create = [](const ShaderContext& c) { return std::make_unique<Invert>(c); };
    // Registration has to come before Material::Create below, which looks the shader up by name.
    Shader::Register(invert);
    // The quad covers the left half of the view, so pixel 4 samples red and pixel 28 the black
    // background. Inverted, they become cyan and white.
    Add(rendertest::QuadMesh({-16, -16}, {0, 16}), Colored("Unlit/Color", Color::Red()));
    auto* post = camera->GetSceneObject()->AddComponent<CameraPostProcess>();
    post->material = Material::Create("Test/Invert");
    Render();
    EXPECT_EQ(Pixel(4, 16), Color32(0, 255, 255, 255));
    EXPECT_EQ(Pixel(28, 16), Color32(255, 255, 255, 255));
    post->isOn = false;
    Render();
    EXPECT_EQ(Pixel(4, 16), Color32(255, 0, 0, 255));
    EXPECT_EQ(Pixel(28, 16), Color32(0, 0, 0, 255));
    post->isOn = true;
    // Being switched on without a material must leave the image as drawn, not blank it.
    post->material = nullptr;
    Render();
    EXPECT_EQ(Pixel(4, 16), Color32(255, 0, 0, 255));
    post->SetEnabled(false);
    // Disabling the component takes it off the camera's list of effects altogether.
    EXPECT_TRUE(camera->ImageEffects().empty());
}

TEST_F(CameraPixels, NormalsCameraDrawsFirstIntoTheGlobalTexture)
{
    Add(MeshShapes::Quad({8, 8}), Colored("Unlit/Color", Color::Red()));
    SceneObject* camObject = camera->GetSceneObject();
    // The water component takes up its depth mode and shader when it starts, so both are set
    // before the object becomes active again.
    camObject->SetActive(false);
    auto* water = camObject->AddComponent<ToonWaterScripts>();
    water->depthTextureMode = DepthTextureMode::Depth;
    water->SetNormalsShaderName(ViewNormalsShaderName);
    ASSERT_NE(water->normalsShader, nullptr);
    camObject->SetActive(true);
    EXPECT_EQ(camera->GetDepthTextureMode(), DepthTextureMode::Depth);
    world.Step();
    ASSERT_NE(water->cloneCamera.Get(), nullptr);
    Camera* normals = water->cloneCamera.Get();
    EXPECT_EQ(normals->GetSceneObject()->Name(), "Normals camera");
    EXPECT_EQ(normals->GetTransform()->Parent(), camObject->GetTransform());
    // Cameras draw from the lowest depth up, so one less puts the normals into the texture before
    // the main camera draws.
    EXPECT_FLOAT_EQ(normals->Depth(), camera->Depth() - 1.f);
    const std::vector<Camera*> order = Camera::AllCameras();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], normals);

    // The cast yields null for a missing texture or one of another kind, and the assertion stops
    // the test before it is used.
    auto* global =
        dynamic_cast<RenderTexture*>(Shader::GetGlobalTexture(ToonWaterScripts::NormalsTextureName));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global, water->renderTexture.Get());
    EXPECT_EQ(global->Width(), 32);
    Graphics::RenderFrame(); // every camera, lowest depth first
    const Color32 n = global->GetTexel(16, 16);
    // A normal facing the camera is (0, 0, 1), stored as n * 0.5 + 0.5. Zero becomes 127.5 of 255,
    // which may round either way, hence the tolerance of 1; the z part becomes exactly 255.
    EXPECT_NEAR(n.r, 128, 1);
    EXPECT_NEAR(n.g, 128, 1);
    EXPECT_EQ(n.b, 255);
    EXPECT_EQ(global->GetTexel(1, 1), Color32(0, 0, 0, 255)); // the copied clear colour
    EXPECT_EQ(Pixel(16, 16), Color32(255, 0, 0, 255));        // the main camera draws as before
}

TEST_F(CameraPixels, ToonWaterWithoutShaderMakesNoNormalsCamera)
{
    auto* water = camera->GetSceneObject()->AddComponent<ToonWaterScripts>();
    world.Step();
    EXPECT_EQ(water->cloneCamera.Get(), nullptr);
    // The global slot must be empty too, so a texture left behind by an earlier test would make
    // this fail.
    EXPECT_EQ(Shader::GetGlobalTexture(ToonWaterScripts::NormalsTextureName), nullptr);
}
