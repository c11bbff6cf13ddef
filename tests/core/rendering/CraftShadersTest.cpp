/*
 * Draws each crafting shader into a small target and judges the picture by its pixels. The fixture
 * registers the shaders and sets up a camera over a black background; Show places a mesh with a
 * new material, the test then changes material properties or vertex channels, and Render draws a
 * frame and reads one texel. Most checks use thresholds or compare two renders, so small shifts in
 * shading do not break them, while exact black marks places where nothing may be drawn.
 */
#include "core/rendering/ShaderLibrary.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using engine::Color;
using engine::Color32;
using engine::Vector4;

// The tests take the centre, the sample offsets and the roughness window from this value, so
// changing it moves them all. Fixed pixel offsets such as 6 and 8 do not scale with it.
constexpr int Size = 64;

// Each crafting shader over a small target: a unit sphere or quad filling the middle of the view.
class CraftShadersTest : public ::testing::Test
{
  protected:
    CraftShadersTest()
    {
        // Materials are created by shader name later on, so the names have to be known first.
        ShaderLibrary::RegisterShaders();
        world.MakeScene();
        auto* cam = engine::SceneObject::Create("Camera");
        cam->GetTransform()->SetPosition({0.f, 0.f, -3.f});
        camera = cam->AddComponent<engine::Camera>();
        // At distance 3 half the view is 3 * tan(15 degrees), about 0.80 units. A shape reaching
        // 0.5 from the centre covers about 62 percent of the view, roughly 40 of the 64 pixels.
        camera->SetFieldOfView(30.f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black());
        target = engine::RenderTexture::Create(Size, Size);
        camera->SetTargetTexture(target);
    }
    // Graphics is driven through static calls, so its state would otherwise carry over into the
    // next test.
    ~CraftShadersTest() override { engine::Graphics::Reset(); }

    // Also replaces the fixture's material, so property changes made after this call reach the
    // newest shape only.
    engine::MeshRenderer* Show(engine::Mesh* mesh, const char* shader)
    {
        auto* object = engine::SceneObject::Create("Shape");
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        material = engine::Material::Create(shader);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
        return renderer;
    }
    // Draws a new frame on each call, so changes made since the last one are in the texel. Without
    // arguments it reads the centre.
    Color32 Render(int x = Size / 2, int y = Size / 2)
    {
        engine::Graphics::RenderCamera(*camera, target);
        return target->GetTexel(x, y);
    }
    /// Mean brightness step between neighbouring pixels over the middle of the target.
    float Roughness()
    {
        engine::Graphics::RenderCamera(*camera, target);
        float sum = 0.f;
        int n = 0;
        // Covers 16 to 47 in both directions, which gives 32 * 32 = 1024 pairs. The right
        // neighbour reaches column 48 at most, well inside the target.
        for (int y = Size / 4; y < Size * 3 / 4; ++y)
            for (int x = Size / 4; x < Size * 3 / 4; ++x)
            {
                const Color32 a = target->GetTexel(x, y), b = target->GetTexel(x + 1, y);
                // Green alone stands for brightness, which holds as long as the surface is grey.
                sum += std::abs(static_cast<float>(a.g) - static_cast<float>(b.g));
                ++n;
            }
        return sum / static_cast<float>(n);
    }
    static engine::Texture2D* Solid(const Color& c, int size = 1)
    {
        engine::Texture2D* t = engine::Texture2D::Create(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                t->SetPixel(x, y, c);
        return t;
    }

    engine::testing::World world;
    engine::Camera* camera = nullptr;
    engine::RenderTexture* target = nullptr;
    engine::Material* material = nullptr;
};

TEST_F(CraftShadersTest, TheFourShadersAreRegistered)
{
    for (const char* name :
         {ShaderLibrary::Model, ShaderLibrary::PaperRoll, ShaderLibrary::PaperPeel, ShaderLibrary::Spray})
        EXPECT_NE(engine::Shader::Find(name), nullptr) << name;
}

TEST_F(CraftShadersTest, ModelShowsEveryChannelOfTheWork)
{
    engine::Mesh* mesh = engine::MeshShapes::Sphere(0.5f, 4000);
    const size_t n = static_cast<size_t>(mesh->VertexCount());
    // The vertex colour carries the work: red smooths the folds, green polishes. The second UV set
    // carries the paint colour, with its coverage in w. Each call overwrites both channels on all
    // vertices, so no state remains from the previous case.
    auto channels = [&](const Color& work, const Vector4& paint)
    {
        mesh->SetColors(std::vector<Color>(n, work));
        mesh->SetUVs(1, std::vector<Vector4>(n, paint));
    };
    // The untouched ball is the baseline for the roughness comparison. The paint is white with
    // zero coverage and so has no effect.
    channels(Color(0, 0, 0, 0), Vector4(1, 1, 1, 0));
    Show(mesh, ShaderLibrary::Model);
    material->SetColor("_MainColor", Color(0.8f, 0.8f, 0.8f, 1.f));
    const float crumpled = Roughness();
    const Color32 freshCentre = Render();

    channels(Color(1, 0, 0, 0), Vector4(1, 1, 1, 0));
    const float smooth = Roughness();
    EXPECT_LT(smooth, crumpled * 0.7f) << "the hammer smooths the folds";

    // Polish: a highlight, near-white pixels on the ball.
    auto highlight = [&]
    {
        engine::Graphics::RenderCamera(*camera, target);
        int count = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                count += target->GetTexel(x, y).b > 245 ? 1 : 0;
        return count;
    };
    // Counted with the folds smoothed but no polish, so the gain in the next check comes from the
    // green channel alone.
    const int matte = highlight();
    channels(Color(1, 1, 0, 0), Vector4(1, 1, 1, 0));
    EXPECT_GT(highlight(), matte + 8) << "a polished ball catches a highlight";

    // Paint covers by its w: none, half, full.
    struct Row
    {
        float coverage;
        bool blue;
    };
    for (const Row& row : {Row{0.f, false}, Row{1.f, true}})
    {
        channels(Color(1, 0, 0, 0), Vector4(0.1f, 0.2f, 0.9f, row.coverage));
        const Color32 c = Render();
        // An equality, so it works both ways: the margin of 60 must be reached with full paint and
        // must not be reached without any.
        EXPECT_EQ(c.b > c.r + 60, row.blue) << row.coverage;
    }
    // Half way between the grey of 0.8 and the paint lies red 0.45 and blue 0.85: blue leads, yet
    // red stays clearly visible, unlike under full paint.
    channels(Color(1, 0, 0, 0), Vector4(0.1f, 0.2f, 0.9f, 0.5f));
    const Color32 halfway = Render();
    EXPECT_GT(halfway.b, halfway.r + 10);
    EXPECT_GT(halfway.r, 60);

    // The pattern shows only where the reveal angle has passed; the share shows it everywhere.
    channels(Color(1, 0, 0, 0), Vector4(1, 1, 1, 0));
    // The pattern has no blue, while the bare ball has as much blue as green. Blue far below green
    // therefore means that the pattern is showing.
    material->SetTexture("_Partern", Solid(Color(1.f, 0.9f, 0.f, 1.f), 4));
    struct PatternRow
    {
        float angle, share;
        bool yellow;
    };
    // The angles lie just past half a turn either way, so the centre is surely hidden or surely
    // revealed. The last row keeps the hiding angle and lets a share of 1 override it.
    for (const PatternRow& row :
         {PatternRow{-185.f, 0.f, false}, PatternRow{185.f, 0.f, true}, PatternRow{-185.f, 1.f, true}})
    {
        material->SetFloat("_AngleParterShow", row.angle);
        material->SetFloat("_ParternPercent", row.share);
        const Color32 c = Render();
        EXPECT_EQ(c.b + 80 < c.g, row.yellow) << row.angle << " " << row.share;
    }
    (void)freshCentre;
}

TEST_F(CraftShadersTest, PaperRollUnrollsUpToMaxXShow)
{
    Show(engine::MeshShapes::Quad({1.f, 1.f}), ShaderLibrary::PaperRoll);
    material->SetColor("_MainColor", Color(1.f, 0.f, 0.f, 1.f));
    material->SetColor("_AmbientColor", Color(1.f, 1.f, 1.f, 1.f));
    const int left = Size / 2 - 6, right = Size / 2 + 6;
    // Has to run before _MaxXShow is first set, since it checks what the shader does without a
    // value.
    EXPECT_GT(Render(left).r, 200) << "no _MaxXShow: the whole strip shows";
    EXPECT_GT(Render(right).r, 200);
    // The samples sit 6 pixels either side of the centre, about 0.15 units, so half of the strip
    // ends between them.
    material->SetFloat("_MaxXShow", 0.5f);
    EXPECT_GT(Render(left).r, 200);
    EXPECT_EQ(Render(right), Color32(0, 0, 0, 255)) << "past _MaxXShow the strip is still rolled up";
    material->SetFloat("_MaxXShow", 0.f);
    EXPECT_EQ(Render(left), Color32(0, 0, 0, 255));
}

TEST_F(CraftShadersTest, PeelLayerShowsThePatternAboveThePeelLine)
{
    Show(engine::MeshShapes::Quad({1.f, 1.f}), ShaderLibrary::PaperPeel);
    material->SetTexture("_MainTex", Solid(Color::White()));
    material->SetColor("_ColorPartern", Color(0.f, 1.f, 0.f, 1.f));
    material->SetFloat("_MaxXShow", 0.f);
    // Rows count upwards, so the smaller row is the lower one. Both lie on the quad, which reaches
    // about 20 pixels from the centre.
    const int below = Size / 2 - 8, above = Size / 2 + 8;
    EXPECT_EQ(Render(Size / 2, below), Color32(0, 0, 0, 255)) << "peeled off below the line";
    const Color32 layer = Render(Size / 2, above);
    EXPECT_GT(layer.g, 200) << "the pattern in the paint colour";
    EXPECT_LT(layer.r, 40);
    // Where the pattern has no ink the layer shows _ColorNothing.
    material->SetTexture("_MainTex", Solid(Color(1.f, 1.f, 1.f, 0.f)));
    material->SetColor("_ColorNothing", Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_GT(Render(Size / 2, above).b, 200);
}

TEST_F(CraftShadersTest, SprayCanWearsTheChosenColour)
{
    Show(engine::MeshShapes::Sphere(0.5f, 600), ShaderLibrary::Spray);
    EXPECT_GT(Render().g, 100) << "white without a colour";
    // Red and green must almost vanish, which shows that the texture takes the place of the white
    // seen before and is not mixed with it.
    material->SetTexture("_SubTex", Solid(Color(0.f, 0.f, 1.f, 1.f)));
    const Color32 c = Render();
    EXPECT_GT(c.b, 120);
    EXPECT_LT(c.r, 20);
    EXPECT_LT(c.g, 20);
}

} // namespace
