/*
 * Stamps brushes onto mask textures through a real drawer component and reads the texels back,
 * then checks how stain components turn such masks into a progress value. The red byte of a texel
 * carries the whole result: it starts at 255, and a low value means scraped clean. The pixel
 * counters classify texels by that byte, and the stains divide one such count by another, so the
 * tests for stamping, counting and progress build on each other. All of them share one fixture,
 * which registers shaders and drawing types before a material or component is created.
 */
#include "core/rendering/ShaderLibrary.h"
#include "core/rendering/StainShaders.h"
#include "crafting/drawing/BrushData.h"
#include "crafting/drawing/DrawingTypes.h"
#include "crafting/drawing/Stain.h"
#include "crafting/drawing/TextureDrawer.h"
#include "crafting/drawing/TextureExtensions.h"
#include "engine/object/SceneObject.h"
#include "engine/render/CustomRenderTexture.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureGenerators.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Brenwick::Data::BrushData;
using Brenwick::Extensions::TextureExtensions;
using Brenwick::Helpers::TextureDrawer;
using Brenwick::Models::MaskableStain;
using Brenwick::Models::PaintingStain;

struct StainMaskTest : ::testing::Test
{
    engine::testing::World world;

    // The order matters for the tests that follow: they create objects in the scene and build
    // materials from registered shader names, so both must exist before a test body runs.
    StainMaskTest()
    {
        world.MakeScene();
        ShaderLibrary::RegisterShaders();
        Brenwick::RegisterDrawingTypes();
    }
    // Graphics state is global rather than part of the world, so it is reset here to keep one
    // test's render state out of the next.
    ~StainMaskTest() override { engine::Graphics::Reset(); }

    // A mask of size x size on the brush shader, white at the start.
    static engine::CustomRenderTexture* Mask(int size)
    {
        return engine::CustomRenderTexture::Create(size, size,
                                                   engine::Material::Create(ShaderLibrary::StainBrush));
    }
    // Size is a fraction of the mask's width: 0.25 on a 64-texel mask is a stamp 16 texels wide,
    // so 8 in radius. The shape is optional. The returned pointer is not the caller's to delete,
    // because the brush is handed to the owned list.
    static BrushData* Brush(float size, engine::Texture* shape = nullptr)
    {
        auto* brush = new BrushData();
        brush->brushSize = size;
        brush->brushTexture = shape;
        owned.emplace_back(brush);
        return brush;
    }
    // A texture whose red byte is `red` in the first `count` texels and 255 elsewhere.
    static engine::Texture2D* Filled(int width, int height, int count, uint8_t red)
    {
        // The marked texels come first in SetPixels32 order, and count must not exceed width *
        // height, since the loop below indexes without a check.
        engine::Texture2D* t = engine::Texture2D::Create(width, height);
        std::vector<engine::Color32> texels(static_cast<size_t>(width * height),
                                            engine::Color32(255, 255, 255, 255));
        for (int i = 0; i < count; ++i)
            texels[static_cast<size_t>(i)] = engine::Color32(red, 0, 0, 255);
        t->SetPixels32(texels);
        return t;
    }
    // Static because Brush is static. The list is not emptied between tests, so a brush outlives
    // the drawer that was given it.
    static inline std::vector<std::unique_ptr<BrushData>> owned;
};

TEST_F(StainMaskTest, StampsScrapeUnderTheBrushKeepEarlierStampsAndResetOnEnable)
{
    auto* surface = engine::SceneObject::Create("Surface");
    auto* drawer = surface->AddComponent<TextureDrawer>();
    drawer->m_alphaTexture = Mask(64);
    // The highest red value that still counts as clean, scaled from the shader's 0..1 range to the
    // 0..255 range of a texel.
    const float clean = StainShaders::CleanLevel * 255.f;

    // The stamp is centred on texel 32 with radius 8. Texel 26 is 6 away and must be scraped,
    // while texel 44 is 12 away and must not be.
    drawer->DrawTexture({0.5f, 0.5f}, Brush(0.25f));
    EXPECT_LE(drawer->AlphaTexture()->GetTexel(32, 32).r, clean) << "under the stamp";
    EXPECT_LE(drawer->AlphaTexture()->GetTexel(26, 32).r, clean) << "inside its radius of 8 texels";
    EXPECT_GT(drawer->AlphaTexture()->GetTexel(44, 32).r, clean) << "outside it";
    EXPECT_EQ(drawer->AlphaTexture()->GetTexel(2, 2).r, 255);

    // Centre 0.1 * 64 = 6.4 and radius 0.1 * 64 / 2 = 3.2, so this stamp covers texel 6 and stays
    // far from the first one.
    drawer->DrawTexture({0.1f, 0.1f}, Brush(0.1f));
    EXPECT_LE(drawer->AlphaTexture()->GetTexel(6, 6).r, clean) << "the second stamp";
    EXPECT_LE(drawer->AlphaTexture()->GetTexel(32, 32).r, clean) << "the first one is kept";
    // The first circle covers about 201 texels (pi * 8 * 8) and the second about 32. The second
    // alone could not pass 200, so this also shows that the drawing accumulates.
    EXPECT_EQ(TextureExtensions::GetTransparentPixels(drawer->AlphaTexture()) > 200, true);

    // Switching the object off and on is what triggers the reset. No draw call follows, so the
    // white texels read next come from enabling alone.
    surface->SetActive(false);
    surface->SetActive(true);
    EXPECT_EQ(drawer->AlphaTexture()->GetTexel(32, 32).r, 255) << "enabling starts from the initial content";
    EXPECT_EQ(TextureExtensions::GetTransparentPixels(drawer->AlphaTexture()), 0);
    // Stamp positions run from 0 to 1, so -1 on both axes puts the brush off the mask. Left at its
    // last position, the brush could scrape the fresh mask again.
    const engine::Vector4 parked = drawer->AlphaTexture()->GetMaterial()->GetVector("_BrushPos");
    EXPECT_EQ(parked.x, -1.f);
    EXPECT_EQ(parked.y, -1.f);
}

TEST_F(StainMaskTest, BrushShapeAndRotationDecideWhatIsScraped)
{
    // A bar across the stamp's width: turned by 90 degrees it scrapes a vertical bar.
    engine::Texture2D* bar = engine::TextureGenerators::Create("Stripes", 32, 32,
                                                               {{"color", engine::Value("#FFFFFF")},
                                                                {"background", engine::Value("#00000000")},
                                                                {"count", engine::Value(1)},
                                                                {"width", engine::Value(0.3)},
                                                                {"angle", engine::Value(0)}});
    ASSERT_NE(bar, nullptr);
    // Two masks and one drawer: the mask is swapped between the stamps, so each holds a single
    // stamp and the rotation is the only difference.
    engine::CustomRenderTexture* flat = Mask(64);
    engine::CustomRenderTexture* turned = Mask(64);
    auto* surface = engine::SceneObject::Create("Surface");
    auto* drawer = surface->AddComponent<TextureDrawer>();
    BrushData* brush = Brush(0.5f, bar);
    drawer->m_alphaTexture = flat;
    drawer->DrawTexture({0.5f, 0.5f}, brush);
    // The same brush object is changed in place, so the first stamp must already be drawn by now.
    brush->brushRotation = 90.f;
    drawer->m_alphaTexture = turned;
    drawer->DrawTexture({0.5f, 0.5f}, brush);
    const int flatCount = TextureExtensions::GetTransparentPixels(flat);
    EXPECT_GT(flatCount, 50);
    // Turning resamples the bar on the texel grid, so the counts may differ by up to a fifth.
    EXPECT_NEAR(TextureExtensions::GetTransparentPixels(turned), flatCount, flatCount / 5)
        << "the same bar, turned";
    // One of the two scraped the centre row's far ends and the other the centre column's.
    const bool flatHorizontal = flat->GetTexel(20, 32).r <= 2 && flat->GetTexel(32, 20).r > 2;
    // The stamp spans 0.5 * 64 = 32 texels, from 16 to 48. The two samples lie 12 texels from the
    // centre on either axis, inside the stamp but beyond the thickness of a bar that runs the
    // other way. Red 2 is the highest byte that counts as scraped.
    const bool flatVertical = flat->GetTexel(32, 20).r <= 2 && flat->GetTexel(20, 32).r > 2;
    EXPECT_TRUE(flatHorizontal != flatVertical);
    // The test does not fix which way the unturned bar lies, only that the turned one lies across
    // it.
    EXPECT_EQ(turned->GetTexel(20, 32).r <= 2, flatVertical);
    EXPECT_EQ(turned->GetTexel(32, 20).r <= 2, flatHorizontal);
}

// The two counts are not complements. Opaque means red above 0 and transparent means red of 2 or
// less, so bytes 1 and 2 fall into both: with red 1 the 100 texels give 100 opaque and 30
// transparent.
TEST_F(StainMaskTest, PixelCountsSplitAtZeroAndAtTheCleanLevel)
{
    struct Row
    {
        uint8_t red;
        bool opaque, transparent;
    };
    const Row rows[] = {
        {0, false, true}, {1, true, true}, {2, true, true}, {3, true, false}, {255, true, false}};
    for (const Row& row : rows)
    {
        engine::Texture2D* t = Filled(10, 10, 30, row.red);
        SCOPED_TRACE("red byte " + std::to_string(row.red));
        // The 70 other texels are white: opaque, never transparent.
        EXPECT_EQ(TextureExtensions::GetOpaquePixels(t), 70 + (row.opaque ? 30 : 0));
        EXPECT_EQ(TextureExtensions::GetTransparentPixels(t), row.transparent ? 30 : 0);
    }
    // A missing texture is valid input: it counts as no pixels, and its copy is null.
    EXPECT_EQ(TextureExtensions::GetOpaquePixels(nullptr), 0);
    EXPECT_EQ(TextureExtensions::ToTexture2D(nullptr), nullptr);
}

TEST_F(StainMaskTest, ReadableCopyHasTheSizeAndTexelsAndRestoresTheActiveTarget)
{
    engine::CustomRenderTexture* mask = Mask(16);
    auto* other = engine::RenderTexture::Create(4, 4, 0);
    // A small foreign target is made active first, so a copy that left its own source active, or
    // cleared the target, would be noticed below.
    engine::RenderTexture::SetActive(other);
    engine::Texture2D* copy = TextureExtensions::ToTexture2D(mask);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Width(), 16);
    EXPECT_EQ(copy->Height(), 16);
    EXPECT_EQ(copy->GetPixels32()[5].r, 255);
    EXPECT_EQ(engine::RenderTexture::Active(), other);
    // Released so that later rendering does not go to the 4 x 4 target.
    engine::RenderTexture::SetActive(nullptr);
    engine::Object::DestroyImmediate(copy);
}

// The stain kinds: target pixels marked on one texture, clean pixels counted on "_AlphaMap".
struct StainCase
{
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Picks both the component type and the texture property that holds the marked pixels.
    bool painting;
    int marked;
    int clean;
    // Share of the marked pixels that counts as done. Only the painting kind uses it.
    float targetProgress;
    float expected;
};

class StainProgressTest : public StainMaskTest, public ::testing::WithParamInterface<StainCase>
{
};

// A maskable stain reports clean / marked, capped at 1. A painting stain reports clean / (marked *
// targetProgress), so 400 clean of 1000 with a target of 0.8 gives 400 / 800 = 0.5.
TEST_P(StainProgressTest, ProgressFollowsTheCountingRule)
{
    const StainCase& c = GetParam();
    auto* object = engine::SceneObject::Create("Stain");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    engine::Material* material = engine::Material::Create(ShaderLibrary::Stain);
    // 64 x 64 = 4096 texels: the marked ones have red 255 over a black rest.
    engine::Texture2D* target = engine::Texture2D::Create(64, 64);
    std::vector<engine::Color32> texels(4096, engine::Color32(0, 0, 0, 0));
    for (int i = 0; i < c.marked; ++i)
        texels[static_cast<size_t>(i)] = engine::Color32(255, 255, 255, 255);
    target->SetPixels32(texels);
    material->SetTexture(c.painting ? "_MainTex" : "_MaskTexture", target);
    // Red 0 lies below the clean level, so exactly c.clean texels count as cleaned and the rest
    // stay white.
    material->SetTexture("_AlphaMap", Filled(64, 64, c.clean, 0));
    renderer->SetSharedMaterial(material);
    Brenwick::Models::CountedStain* stain = nullptr;
    if (c.painting)
        stain = object->AddComponent<PaintingStain>();
    else
        stain = object->AddComponent<MaskableStain>();
    stain->m_meshRenderer = renderer;
    stain->m_targetProgress = c.targetProgress;
    // The renderer and target are assigned after AddComponent, so the marked count is read only
    // once a frame has run with them in place.
    world.Step();
    EXPECT_EQ(stain->m_targetPaintedPixels, c.marked);
    EXPECT_NEAR(stain->Progress(), c.expected, 1e-6f);
}

// MaskIgnoresTarget tells the two rules apart: 400 / 1000 stays 0.4, where dividing by its target
// of 0.5 would give 0.8. MaskCleanedOutsideToo has 1500 clean against 1000 marked and shows the
// cap.
INSTANTIATE_TEST_SUITE_P(Kinds, StainProgressTest,
                         ::testing::Values(StainCase{"MaskHalf", false, 1000, 500, 1.f, 0.5f},
                                           StainCase{"MaskCleanedOutsideToo", false, 1000, 1500, 1.f, 1.f},
                                           StainCase{"MaskUntouched", false, 1000, 0, 1.f, 0.f},
                                           StainCase{"MaskIgnoresTarget", false, 1000, 400, 0.5f, 0.4f},
                                           StainCase{"PaintingAtItsTarget", true, 1000, 800, 0.8f, 1.f},
                                           StainCase{"PaintingHalfwayToTarget", true, 1000, 400, 0.8f, 0.5f},
                                           StainCase{"PaintingFullTarget", true, 2000, 1000, 1.f, 0.5f}),
                         [](const ::testing::TestParamInfo<StainCase>& info)
                         { return std::string(info.param.name); });

TEST_F(StainMaskTest, StainWithoutMarkedPixelsReportsZeroWithOneLogLine)
{
    auto* object = engine::SceneObject::Create("EmptyStain");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    engine::Material* material = engine::Material::Create(ShaderLibrary::Stain);
    // All 64 texels have red 0, so none is marked, while the alpha map below is fully clean. The
    // plain ratio would be 64 / 0, which is why the stain needs a case of its own.
    material->SetTexture("_MaskTexture", Filled(8, 8, 64, 0));
    material->SetTexture("_AlphaMap", Filled(8, 8, 64, 0));
    renderer->SetSharedMaterial(material);
    auto* stain = object->AddComponent<MaskableStain>();
    stain->m_meshRenderer = renderer;
    world.Step();
    EXPECT_EQ(stain->m_targetPaintedPixels, 0);
    EXPECT_EQ(stain->Progress(), 0.f);
    // Asked a second time on purpose: the log line must not be repeated with each query.
    EXPECT_EQ(stain->Progress(), 0.f);
    int lines = 0;
    for (const std::string& text : world.Log().Texts())
        lines += text.find("marks no pixel to clean") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

} // namespace
