/*
 * Runs a small shader over a texture that feeds on its own previous content, and checks updates,
 * initialisation and loading from an authored document. The fixture registers the shader and makes
 * a material from it by name; an update then draws with that material, reading the old texels and
 * writing the new ones. Because the shader halves red on one side only, the number of passes can
 * be read from the left half while the right half shows that old content is kept.
 */
#include "engine/render/CustomRenderTexture.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
using engine::Color;

// Halves the red of the previous content in the left half of the texture; the right half is kept.
struct HalveLeftProgram final : engine::ShaderProgram
{
    engine::Matrix4x4 mvp;
    const engine::Texture* previous;
    // The matrix and the previous content are fetched once from the context, so Vertex and Pixel
    // need no lookup by name.
    explicit HalveLeftProgram(const engine::ShaderContext& c)
        : mvp(c.modelViewProjection), previous(c.GetTexture(engine::Shader::PropertyToId("_MainTex")))
    {
    }
    void Vertex(const engine::VertexInput& in, engine::VertexOutput& out) const override
    {
        out.clip = mvp * engine::Vector4(in.position, 1.f);
        // The two varyings carry the texture coordinates to Pixel and match the varyingCount of 2
        // given when the shader is registered.
        out.varyings[0] = in.uv[0].x;
        out.varyings[1] = in.uv[0].y;
    }
    bool Pixel(const engine::PixelInput& in, Color& out) const override
    {
        const Color old = previous ? previous->Sample({in.varyings[0], in.varyings[1]}) : Color::Black();
        // At a width of 8, column 3 has its centre at 3.5 / 8 = 0.4375 and is halved, while column
        // 4 at 0.5625 is kept.
        out = in.varyings[0] < 0.5f ? Color(old.r * 0.5f, old.g, old.b, old.a) : old;
        return true;
    }
};

struct CustomRenderTextureTest : ::testing::Test
{
    engine::testing::World world;
    engine::Material* material = nullptr;

    void SetUp() override
    {
        engine::Shader shader;
        shader.name = "Test/HalveLeft";
        shader.varyingCount = 2;
        shader.create = [](const engine::ShaderContext& c) { return std::make_unique<HalveLeftProgram>(c); };
        // Registration has to come before Material::Create, which finds the shader by this name.
        engine::Shader::Register(std::move(shader));
        material = engine::Material::Create("Test/HalveLeft");
    }
    // Runs while the world still exists, because members of the fixture are destroyed after
    // TearDown.
    void TearDown() override { engine::Graphics::Reset(); }
};

TEST_F(CustomRenderTextureTest, UpdatesKeepEarlierPassesAndInitializeBringsTheStartBack)
{
    engine::CustomRenderTexture* texture = engine::CustomRenderTexture::Create(8, 8, material);
    EXPECT_EQ(texture->GetTexel(1, 1).r, 255) << "filled with the white initialisation colour";
    texture->Update();
    texture->Update();
    // 255 halves to 127.5 and then to about 64; the tolerance of 1 covers rounding to whole bytes.
    // If the second pass read the initial colour again, the result would stay near 128.
    EXPECT_NEAR(texture->GetTexel(1, 4).r, 64, 1) << "two passes halve twice";
    EXPECT_EQ(texture->GetTexel(6, 4).r, 255) << "the kept half";
    EXPECT_EQ(texture->GetTexel(1, 4).g, 255);

    texture->Initialize();
    EXPECT_EQ(texture->GetTexel(1, 4).r, 255);

    engine::Texture2D* start = engine::Texture2D::Create(8, 8);
    start->Fill(engine::Color32(100, 50, 25, 255));
    texture->SetInitializationTexture(start);
    // This pass still works on the old content, and Initialize then overwrites it. Reading 100 and
    // not 50 shows that no pass ran on the new start.
    texture->Update();
    texture->Initialize();
    EXPECT_EQ(texture->GetTexel(1, 4).r, 100) << "the initialisation texture over the colour";
    EXPECT_EQ(texture->GetTexel(7, 7).b, 25);
}

TEST_F(CustomRenderTextureTest, WithoutAMaterialAnUpdateChangesNothing)
{
    engine::CustomRenderTexture* texture = engine::CustomRenderTexture::Create(4, 4);
    texture->SetInitializationColor(Color(0.f, 1.f, 0.f, 1.f));
    texture->Initialize();
    // With no material there is nothing to draw with, so the green from Initialize must survive
    // the call.
    texture->Update();
    EXPECT_EQ(texture->GetTexel(0, 0).r, 0);
    EXPECT_EQ(texture->GetTexel(0, 0).g, 255);
}

TEST_F(CustomRenderTextureTest, AuthoredDocumentNamesItsMaterialAndInitialContent)
{
    // The process id keeps test processes running at the same time out of each other's folders.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("craftball-crt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Resources");
    std::ofstream(root / "Resources" / "Halve.json")
        << R"({ "type": "Material", "fields": { "shader": "Test/HalveLeft" } })";
    std::ofstream(root / "Resources" / "Mask.json")
        << R"({ "type": "CustomRenderTexture", "fields": { "width": 16, "height": 8, "filterMode": "Point",
               "material": { "asset": "Halve" }, "initializationColor": "#808080" } })";
    // Asset kinds load by their registered type names.
    engine::RegisterEngineTypes();
    // The content root is shared state, so the old value is remembered here and put back before
    // the folder is deleted.
    const std::string previousRoot = engine::Content::Root();
    engine::Content::SetRoot(root.string());
    auto* texture = engine::Resources::Load<engine::CustomRenderTexture>("Mask");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(texture->Height(), 8);
    // The colour #808080 has 0x80 = 128 in each channel, taken from the document without an
    // explicit Initialize call.
    EXPECT_EQ(texture->GetTexel(3, 3).r, 128);
    ASSERT_NE(texture->GetMaterial(), nullptr);
    texture->Update();
    // Column 3 of 16 lies in the left half, so one pass takes 128 to 64; column 12 lies in the
    // right half and keeps its 128. This proves that the material named in the document is the one
    // in use.
    EXPECT_EQ(texture->GetTexel(3, 3).r, 64);
    EXPECT_EQ(texture->GetTexel(12, 3).r, 128);
    engine::Content::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}

} // namespace
