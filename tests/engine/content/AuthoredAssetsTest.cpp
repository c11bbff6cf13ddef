/*
 * Loads JSON asset documents and a PNG from the fixture folder through Resources::Load and checks
 * the textures, sprites, materials and meshes that come out. Further tests call the generators
 * from code, build a scene whose components take those assets, and read the particle materials of
 * another content folder. A defect in a document should leave a default behind plus a warning that
 * names the field, so the world's log is checked as closely as the values. Where messages must
 * belong to one load, the log is cleared first. Comparing pointers works because loading a name
 * again returns the same object.
 */
#include "ContentFixture.h"
#include "engine/content/AssetFields.h"
#include "engine/math/Vector2Int.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureGenerators.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace contenttest;

namespace
{
using AuthoredAssetsTest = ContentFixture;

// A generator of the kind a game registers: a wedge whose height comes from its parameters.
Mesh* Wedge(AssetFields& p)
{
    // These values stand when the document's parameter is refused. Kit/Wedge relies on that: its
    // depth is bad, so the mesh stays 1 wide.
    float height = 1.f, depth = 1.f;
    p.Read("height", height);
    p.Read("depth", depth);
    Mesh* m = Mesh::Create();
    // The corners reach depth along x and height along y and stay at z 0, so the bounds measure
    // (depth, height, 0); height 3 and depth 1 give the {1, 3, 0} expected below.
    m->SetVertices({{0, 0, 0}, {0, height, 0}, {depth, 0, 0}});
    m->SetTriangles({0, 1, 2});
    return m;
}
} // namespace

TEST_F(AuthoredAssetsTest, TexturesComeFromGeneratorsAndImages)
{
    // The document names a generator, and the size, filter and colour checked here must all have
    // reached the result. Texel (7, 3) is the last one of the 8x4 image.
    auto* grain = Resources::Load<Texture2D>("Kit/Grain");
    ASSERT_NE(grain, nullptr);
    EXPECT_EQ(grain->Name(), "Grain");
    EXPECT_EQ(grain->Width(), 8);
    EXPECT_EQ(grain->Height(), 4);
    EXPECT_EQ(grain->GetFilterMode(), FilterMode::Point);
    EXPECT_EQ(Color32(grain->GetPixel(7, 3)), Color32(0x33, 0x66, 0x99, 255));
    // A parameter the generator doesn't know costs only a warning; the texture above was still
    // painted.
    EXPECT_TRUE(world.Log().Contains(
        LogLevel::Warning, "Resources/Kit/Grain.json: Texture2D.parameters.glitter: unknown field"));

    // The same image through a document and straight from its PNG; rows bottom first.
    for (const char* name : {"Kit/FromFile", "Kit/Dot"})
    {
        auto* t = Resources::Load<Texture2D>(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_EQ(t->Width(), 2) << name;
        // Blue below red tells the row order apart, and the alpha of 128 on the next texel shows
        // that partial transparency survives the import.
        EXPECT_EQ(t->Texel(0, 0), Color32(0, 0, 255, 255)) << name;
        EXPECT_EQ(t->Texel(1, 0), Color32(255, 255, 255, 128)) << name;
        EXPECT_EQ(t->Texel(0, 1), Color32(255, 0, 0, 255)) << name;
    }
    // Only the document can ask for Clamp. The bare PNG has nowhere to say so and gets Repeat, the
    // same mode a refused wrapMode falls back to in the next test.
    EXPECT_EQ(Resources::Load<Texture2D>("Kit/FromFile")->GetWrapMode(), WrapMode::Clamp);
    EXPECT_EQ(Resources::Load<Texture2D>("Kit/Dot")->GetWrapMode(), WrapMode::Repeat);
}

TEST_F(AuthoredAssetsTest, BadTextureFieldsKeepDefaultsWithAWarning)
{
    struct Row
    {
        const char* name;
        int width;
        // Fragments of the expected messages, one for each bad field, so a single document can
        // prove that one bad field doesn't stop the reading of the next.
        std::vector<const char*> warnings;
    };
    // A refused width falls back to 64, whereas an unreadable image gives a texture 1 texel wide.
    // Both are white, so whatever shows them stays visible.
    const Row rows[] = {
        {"Kit/BadTexture",
         64,
         {"Texture2D.width: expected",
          "Texture2D.wrapMode:", "Texture2D.generator: no texture generator named 'Sparkles'"}},
        {"Kit/MissingImage", 1, {"Texture2D.file: cannot read the image 'Resources/Kit/Nowhere.png'"}},
    };
    for (const Row& row : rows)
    {
        // Without this, messages of the previous row could satisfy the checks of this one.
        world.Log().Clear();
        auto* t = Resources::Load<Texture2D>(row.name);
        ASSERT_NE(t, nullptr) << row.name;
        EXPECT_EQ(t->Width(), row.width) << row.name;
        EXPECT_EQ(t->GetWrapMode(), WrapMode::Repeat) << row.name;
        EXPECT_EQ(t->Texel(0, 0), Color32(255, 255, 255, 255)) << row.name;
        for (const char* w : row.warnings)
            EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, w)) << row.name << ": " << w;
        // Bad fields are warnings by contract; an error here would mean that the asset as a whole
        // had failed.
        EXPECT_EQ(world.Log().Count(LogLevel::Error), 0u) << row.name;
    }
}

TEST_F(AuthoredAssetsTest, SpritesCutTheirTexture)
{
    auto* sprite = Resources::Load<Sprite>("Kit/DotSprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTexture(), Resources::Load<Texture2D>("Kit/Dot")); // the same loaded asset
    // Position then size, in texels: the right-hand column of the two-texel-wide image, 1 across
    // and 2 up.
    EXPECT_EQ(sprite->GetRect(), (Rect{1.f, 0.f, 1.f, 2.f}));
    EXPECT_EQ(sprite->Pivot(), (Vector2{0.5f, 0.f}));
    EXPECT_EQ(sprite->Border(), (Vector4{1.f, 0.f, 0.f, 0.f}));
    // The 1x2 texel rect becomes 0.5x1 world units, which is two texels to the unit. The size
    // follows the rect and not the whole texture.
    EXPECT_EQ(sprite->WorldSize(), (Vector2{0.5f, 1.f}));

    // Without a rect the sprite covers its whole texture; a bad pivot keeps the centre.
    auto* whole = Resources::Load<Sprite>("Kit/WholeSprite");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetRect(), (Rect{0.f, 0.f, 8.f, 4.f}));
    EXPECT_EQ(whole->Pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(
        world.Log().Contains(LogLevel::Warning, "Resources/Kit/WholeSprite.json: Sprite.pivot: expected"));
}

// The texture field of this sprite leads back to the document being loaded. The inner lookup must
// give up with a warning instead of recursing, while the outer load still returns its sprite, only
// without a texture.
TEST_F(AuthoredAssetsTest, ADocumentThatNamesItselfReadsAsMissing)
{
    auto* sprite = Resources::Load<Sprite>("Kit/Loop");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTexture(), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "asset 'Kit/Loop' not found"));
}

TEST_F(AuthoredAssetsTest, MaterialsCarryShaderValuesQueueAndKeywords)
{
    auto* m = Resources::Load<Material>("Kit/Paper");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetShader()->name, "Unlit/Texture");
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.25f);
    // A float that can't be read is not stored at all, so the material doesn't claim the property.
    // A stored zero would hide the mistake.
    EXPECT_FALSE(m->HasProperty("_Bad"));
    // Zero alone could not tell a stored value from an absent one, which is why the presence of
    // _Cull is asked for as well.
    EXPECT_EQ(m->GetInt("_Cull"), 0);
    EXPECT_TRUE(m->HasProperty("_Cull"));
    EXPECT_EQ(Color32(m->Color()), Color32(255, 0, 0, 128));
    EXPECT_EQ(Color32(m->GetColor("_ColorTint")), Color32(0, 255, 0, 255));
    EXPECT_EQ(m->GetVector("_Tiling"), (Vector4{2.f, 3.f, 0.f, 0.f}));
    EXPECT_EQ(m->MainTexture(), Resources::Load<Texture2D>("Kit/Grain"));
    EXPECT_EQ(m->GetRenderQueue(), 3100);
    EXPECT_TRUE(m->IsKeywordEnabled("PAPER_GRAIN"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "Material.floats._Bad: expected"));

    // From here on the log must hold only what BadMaterial causes, since Paper has already left a
    // Material warning of its own.
    world.Log().Clear();
    auto* bad = Resources::Load<Material>("Kit/BadMaterial");
    ASSERT_NE(bad, nullptr);
    // An unknown shader name falls back to Unlit/Color, so the material can still be drawn.
    EXPECT_EQ(bad->GetShader()->name, "Unlit/Color");
    // A refused renderQueue leaves the queue to the shader. It is compared with the shader's own
    // number, so the test holds if that number changes.
    EXPECT_EQ(bad->GetRenderQueue(), bad->GetShader()->renderQueue);
    for (const char* w : {"Material.shader: no shader named 'Toon/Glass'",
                          "Material.colors: expected a record", "Material.renderQueue: expected"})
        EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, w)) << w;
}

// Covers the ways a mesh document gets its geometry: a named shape, a registered generator and an
// OBJ file. Bounds are compared for each, as they show that the size parameters arrived whatever
// the vertex layout.
TEST_F(AuthoredAssetsTest, MeshesComeFromShapesGeneratorsAndObjFiles)
{
    // Has to come before the loop, because the generator name in the wedge document is looked up
    // while that document loads.
    MeshGenerators::Register("KitTestWedge", &Wedge);
    struct Row
    {
        const char* name;
        // Negative means the count is not checked. The ball uses this, as its count depends on how
        // finely the sphere is divided.
        int vertices;
        Vector3 size;
    };
    // The crate's 24 vertices are six faces with four corners each: faces don't share corners, so
    // each can have its own normals.
    const Row rows[] = {
        {"Kit/Ball", -1, {4.f, 4.f, 4.f}},
        {"Kit/Crate", 24, {1.f, 2.f, 3.f}},
        {"Kit/Wedge", 3, {1.f, 3.f, 0.f}}, // "depth" is bad and keeps 1
        {"Kit/Tri", 3, {1.f, 1.f, 0.f}},
    };
    for (const Row& row : rows)
    {
        auto* mesh = Resources::Load<Mesh>(row.name);
        ASSERT_NE(mesh, nullptr) << row.name;
        if (row.vertices >= 0)
        {
            EXPECT_EQ(mesh->VertexCount(), row.vertices) << row.name;
        }
        const Vector3 size = mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, row.size.x, 1e-3f) << row.name;
        EXPECT_NEAR(size.y, row.size.y, 1e-3f) << row.name;
        EXPECT_NEAR(size.z, row.size.z, 1e-3f) << row.name;
    }
    EXPECT_TRUE(
        world.Log().Contains(LogLevel::Warning, "Resources/Kit/Wedge.json: Mesh.parameters.depth: expected"));

    // Drops the wedge's warning, so that the shape message can only come from the donut.
    world.Log().Clear();
    auto* donut = Resources::Load<Mesh>("Kit/Donut");
    ASSERT_NE(donut, nullptr);
    // An unknown shape gives a mesh without vertices, not null, so whoever holds the asset needs
    // no special case.
    EXPECT_EQ(donut->VertexCount(), 0);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "Mesh.shape: no shape named 'Donut'"));
}

TEST_F(AuthoredAssetsTest, GeneratorsServeCodeCallersToo)
{
    // Two dots across 16 texels make cells of 8, so the first centre lies at 4 and texel (0, 0) is
    // a cell corner. No background is passed, which leaves the gaps transparent.
    Texture2D* dots = TextureGenerators::Create(
        "Dots", 16, 16, {{"color", Value(Color::Red())}, {"count", Value(2)}, {"radius", Value(0.25)}});
    ASSERT_NE(dots, nullptr);
    // A dot's centre is opaque red, the gap between dots stays see-through.
    EXPECT_EQ(dots->Texel(4, 4), Color32(255, 0, 0, 255));
    EXPECT_EQ(dots->Texel(0, 0).a, 0);
    // Code callers get null and an error for an unknown name, unlike a document, where the same
    // mistake is a warning and a white texture.
    EXPECT_EQ(TextureGenerators::Create("Nope", 4, 4), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "no generator named 'Nope'"));

    Mesh* quad = MeshGenerators::Create("Quad", {{"size", Value(Vector2{2.f, 4.f})}});
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->VertexCount(), 4);
    EXPECT_NEAR(quad->GetBounds().Size().y, 4.f, 1e-4f);
}

// One scene text carries good and bad references side by side. Its roots are checked by index, so
// the order of the objects in the text matters to the lines below.
TEST_F(AuthoredAssetsTest, RenderComponentsTakeAssetsAndBonesFromContent)
{
    Scene* scene = world.MakeScene("Kit");
    // Assets are named by path and scene objects by id. The skin refers to "bone" before that
    // child appears in the text, so references can only be resolved once the objects exist.
    ASSERT_TRUE(Content::BuildSceneFromText(*scene, R"({ "objects": [
        { "id": "ball", "name": "Ball", "components": [
            { "type": "MeshFilter", "fields": { "sharedMesh": { "asset": "Kit/Ball" } } },
            { "type": "MeshRenderer", "fields": { "sharedMaterials": [ { "asset": "Kit/Paper" } ] } } ] },
        { "id": "skin", "name": "Skin", "components": [
            { "type": "SkinnedMeshRenderer", "fields": { "sharedMesh": { "asset": "Kit/Tri" },
              "bones": [ { "ref": "bone" }, { "ref": "ball" } ], "sharedMaterial": { "asset": "Kit/Paper" } } } ],
          "children": [ { "id": "bone", "name": "Bone" } ] },
        { "name": "Flag", "components": [
            { "type": "SpriteRenderer", "fields": { "sprite": { "asset": "Kit/DotSprite" }, "color": "#00FF00" } } ] },
        { "name": "Icon", "components": [
            { "type": "Image", "fields": { "m_sprite": { "asset": "Kit/DotSprite" } } },
            { "type": "RawImage", "fields": { "m_texture": { "asset": "Kit/Grain" } } } ] },
        { "name": "Bad", "components": [
            { "type": "MeshFilter", "fields": { "sharedMesh": { "asset": "Kit/Paper" } } },
            { "type": "SpriteRenderer", "fields": { "sprite": { "asset": "Kit/Nothing" }, "color": "greenish" } } ] }
    ] })",
                                            "kit.json"));
    // Follows document order: 0 Ball, 1 Skin, 2 Flag, 3 Icon, 4 Bad. An index past the end throws
    // and fails the test.
    auto root = [&](size_t i) { return scene->GetRootObjects().at(i); };
    EXPECT_EQ(root(0)->GetComponent<MeshFilter>()->SharedMesh(), Resources::Load<Mesh>("Kit/Ball"));
    EXPECT_EQ(root(0)->GetComponent<MeshRenderer>()->SharedMaterials(),
              (std::vector<Material*>{Resources::Load<Material>("Kit/Paper")}));

    auto* skin = root(1)->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skin->SharedMesh(), Resources::Load<Mesh>("Kit/Tri"));
    // Order is part of the contract, because skinning data addresses bones by index: "bone" comes
    // first although "ball" is created earlier. Each ref names an object, yet the field receives
    // its transform.
    EXPECT_EQ(skin->Bones(),
              (std::vector<Transform*>{root(1)->GetTransform()->GetChild(0), root(0)->GetTransform()}));
    EXPECT_EQ(skin->SharedMaterial(), Resources::Load<Material>("Kit/Paper"));

    auto* flag = root(2)->GetComponent<SpriteRenderer>();
    EXPECT_EQ(flag->GetSprite(), Resources::Load<Sprite>("Kit/DotSprite"));
    EXPECT_EQ(Color32(flag->Color()), Color32(0, 255, 0, 255));
    EXPECT_NE(flag->SharedMaterial(), nullptr); // the default sprite material stays

    // In documents this component is called "Image", while the class is UiImage.
    EXPECT_EQ(root(3)->GetComponent<UiImage>()->GetSprite(), Resources::Load<Sprite>("Kit/DotSprite"));
    EXPECT_EQ(root(3)->GetComponent<RawImage>()->GetTexture(), Resources::Load<Texture2D>("Kit/Grain"));

    // Wrong kinds and missing assets keep the defaults, each with a warning naming the field.
    EXPECT_EQ(root(4)->GetComponent<MeshFilter>()->SharedMesh(), nullptr);
    EXPECT_EQ(root(4)->GetComponent<SpriteRenderer>()->GetSprite(), nullptr);
    // "greenish" can't be read as a colour, so the renderer stays white, and the missing sprite
    // beside it doesn't change that.
    EXPECT_EQ(Color32(root(4)->GetComponent<SpriteRenderer>()->Color()), Color32(255, 255, 255, 255));
    for (const char* w : {"MeshFilter.sharedMesh", "SpriteRenderer.sprite", "SpriteRenderer.color"})
        EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, w)) << w;
}

TEST_F(AuthoredAssetsTest, TheContentParticleMaterialsShowTheirGeneratedImages)
{
    // Leaves the fixture folder for the content directory set by the build, so this test guards
    // real documents.
    Content::SetRoot(CRAFTBALL_CONTENT_DIR);
    for (const char* name : {"Particles/SoftDot", "Particles/Spark", "Particles/Ring", "Particles/Confetti"})
    {
        auto* m = Resources::Load<Material>(name);
        ASSERT_NE(m, nullptr) << name;
        // The material hands out its main texture as a base type. The cast gives null both for a
        // missing texture and for one of another kind, and the assert catches either.
        auto* t = dynamic_cast<Texture2D*>(m->MainTexture());
        ASSERT_NE(t, nullptr) << name;
        EXPECT_GE(t->Width(), 16) << name;
        EXPECT_EQ(t->Texel(0, 0).a, 0) << name; // corners see-through, so quads do not show as squares
    }
    // The log started empty with this test's world, so one bad field in these materials or their
    // textures is enough to fail here.
    EXPECT_EQ(world.Log().Count(LogLevel::Warning), 0u);
    // Back to the folder the fixture uses; its SetUp also sets this root before each of its tests.
    Content::SetRoot(FixtureRoot());
}

TEST_F(AuthoredAssetsTest, EachBuiltInTextureGeneratorDrawsItsPattern)
{
    // Pure red and pure blue share no channel, so a texel of the wrong kind can't pass for the
    // right one.
    const Color32 on(255, 0, 0, 255), off(0, 0, 255, 255);
    const Value color(Color::Red()), background(Color::Blue());
    struct Row
    {
        const char* generator;
        Value::Record parameters;
        // Points chosen well inside or outside the drawn shape, except for the gradient, whose
        // exact steps are wanted.
        std::vector<std::pair<Vector2Int, Color32>> texels; // on a 32x32 texture
    };
    // Patterns are sampled at texel centres. For the gradient, row 0 lies at 0.5/32, and 0.0156 *
    // 255 rounds to 4; row 31 lies at 31.5/32 and gives 251. The disc's radius of 0.25 is 8
    // texels: row 22 is 6.5 from the middle and filled, row 26 is 10.5 away and not. Stripes have
    // a period of 16 and cover half of it, centred on 8 and 24, so 0 and 16 fall in gaps.
    const Row rows[] = {
        {"Solid", {{"color", color}}, {{{0, 0}, on}, {{31, 31}, on}}},
        {"Gradient",
         {{"from", background}, {"to", color}},
         {{{0, 0}, Color32(4, 0, 251, 255)}, {{0, 31}, Color32(251, 0, 4, 255)}}},
        // Vertical stripes, two periods: a stripe in the middle of each half-period, gaps between.
        {"Stripes",
         {{"color", color},
          {"background", background},
          {"count", Value(2)},
          {"width", Value(0.5)},
          {"angle", Value(0)}},
         {{{8, 3}, on}, {{24, 20}, on}, {{0, 3}, off}, {{16, 20}, off}}},
        {"Checks",
         {{"color", color}, {"background", background}, {"count", Value(2)}},
         {{{3, 3}, on}, {{20, 3}, off}, {{3, 20}, off}, {{20, 20}, on}}},
        {"Dots",
         {{"color", color}, {"background", background}, {"count", Value(2)}, {"radius", Value(0.2)}},
         {{{8, 8}, on}, {{24, 24}, on}, {{0, 0}, off}, {{16, 8}, off}}},
        // One star per cell, tip up: the centre and the top tip are filled, the corners are not.
        {"Stars",
         {{"color", color}, {"background", background}, {"count", Value(1)}, {"radius", Value(0.45)}},
         {{{16, 16}, on}, {{16, 27}, on}, {{2, 2}, off}, {{29, 29}, off}}},
        {"Disc",
         {{"color", color}, {"background", background}, {"radius", Value(0.25)}},
         {{{16, 16}, on}, {{16, 22}, on}, {{16, 26}, off}, {{0, 0}, off}}},
    };
    for (const Row& row : rows)
    {
        Texture2D* t = TextureGenerators::Create(row.generator, 32, 32, row.parameters);
        ASSERT_NE(t, nullptr) << row.generator;
        for (const auto& [at, expected] : row.texels)
            EXPECT_EQ(t->Texel(at.x, at.y), expected) << row.generator << " at " << at.x << "," << at.y;
    }
    // Unknown parameters are warned about, so an empty log also proves that the names used in the
    // table are ones the generators read.
    EXPECT_EQ(world.Log().Count(LogLevel::Warning), 0u);

    // Paper grain: the same seed paints the same texels, stays within its variation and tiles.
    auto grain = [](int seed)
    {
        return TextureGenerators::Create(
            "Noise", 32, 32,
            {{"color", Value(Color(0.5f, 0.5f, 0.5f))}, {"variation", Value(0.2)}, {"seed", Value(seed)}});
    };
    Texture2D* a = grain(3);
    // Each call paints a new texture, so this compares two separate paintings and not one object
    // with itself.
    EXPECT_EQ(a->GetPixels32(), grain(3)->GetPixels32());
    EXPECT_NE(a->GetPixels32(), grain(4)->GetPixels32());
    // Starting at the opposite ends lets the first texel set both limits.
    int lo = 255, hi = 0;
    for (const Color32& c : a->GetPixels32())
        lo = std::min<int>(lo, c.r), hi = std::max<int>(hi, c.r);
    // The variation of 0.2 is the full spread around 0.5, so values run from 0.4 to 0.6, or 102 to
    // 153 in bytes. The limits leave one step on each side for rounding.
    EXPECT_GE(lo, 101);
    EXPECT_LE(hi, 154);
    // A flat grey image would satisfy both limits, so some real spread is demanded too.
    EXPECT_GT(hi - lo, 10);
    EXPECT_LE(std::abs(a->Texel(0, 5).r - a->Texel(31, 5).r), 12); // left and right edges meet
}
