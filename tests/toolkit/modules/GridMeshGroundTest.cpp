/*
 * Checks how a grid of slot heights becomes a ground mesh: flat regions are found first, then the
 * walls between regions of unequal height and the walls around the border, and the mesh holds the
 * three groups in that order. The geometry cases work straight on the fixture's data, while later
 * ones go through a builder and a hub on scene objects, where Setup has to run before the parts it
 * fills in are used. Many expectations index into lists, so a change in scan order breaks them
 * even when the shape stays the same.
 */
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "support/Screenshots.h"
#include "toolkit/modules/grid_mesh_ground/GMGBuilder.h"
#include "toolkit/modules/grid_mesh_ground/GMGHub.h"
#include "toolkit/modules/grid_mesh_ground/GMGMeshBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;
using namespace TamselExtra::GridMeshGround;
using MB = GMGMeshBuilder;

namespace
{
// GoogleTest constructs a new fixture for each test, so height edits made to data in one test do
// not reach the next.
struct GridMeshGroundTest : ::testing::Test
{
    engine::testing::World world;
    GMGBuilder::Data data;
    void SetUp() override { world.MakeScene(); }
    // Graphics is reached through static calls and not through the world member, so it is reset
    // explicitly after each test.
    void TearDown() override { Graphics::Reset(); }
};

void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_LT((a - b).Magnitude(), 1e-4f)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

// Every triangle's winding must face the way its vertices' normal says.
void ExpectTrianglesFaceTheirNormals(const Mesh& m)
{
    const std::vector<int> tris = m.AllTriangles();
    // Writing the bound as i + 2 < size keeps an empty list from wrapping around, which size() - 2
    // would do with an unsigned type.
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
    {
        const Vector3 a = m.Vertices()[static_cast<size_t>(tris[i])];
        const Vector3 b = m.Vertices()[static_cast<size_t>(tris[i + 1])];
        const Vector3 c = m.Vertices()[static_cast<size_t>(tris[i + 2])];
        // The normal of the first corner stands for the whole triangle, which holds as long as the
        // corners of a flat quad share one normal.
        const Vector3 n = m.Normals()[static_cast<size_t>(tris[i])];
        // The comparison is strict, so a triangle with no area fails as well: its cross product is
        // zero and so is the dot product.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), n), 0.f) << "triangle " << i / 3;
    }
}
} // namespace

TEST_F(GridMeshGroundTest, AFreshGridIsOneRegionWithFourOuterWalls)
{
    const auto regions = MB::GetRegions(data);
    ASSERT_EQ(regions.size(), 1u);
    // The y of a region's slots is its height, here the default of 1, while x and z are slot
    // indices.
    EXPECT_EQ(regions[0].minSlot, Vector3Int(0, 1, 0));
    // maxSlot is inclusive: ten slots along x and z end at index 9. Edges count slot corners
    // instead and so run to 10.
    EXPECT_EQ(regions[0].maxSlot, Vector3Int(9, 1, 9));
    EXPECT_TRUE(regions[0].hasOuterEdge);
    EXPECT_TRUE(MB::GetRegionEdges(regions).empty());
    const auto outer = MB::GetOuterEdges(data);
    ASSERT_EQ(outer.size(), 4u);
    // edgeMin and edgeMax are the two ends of a wall's span, not a per-axis minimum and maximum:
    // the third wall runs from x = 10 to x = 0. Only y rises from the first to the second.
    const std::vector<std::pair<Vector3Int, Vector3Int>> spans = {{{0, 0, 0}, {10, 1, 0}},
                                                                  {{0, 0, 0}, {0, 1, 10}},
                                                                  {{10, 0, 10}, {0, 1, 10}},
                                                                  {{10, 0, 10}, {10, 1, 0}}};
    const std::vector<Vector3> normals = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    for (size_t i = 0; i < outer.size(); ++i)
    {
        EXPECT_TRUE(outer[i].isOuterEdge);
        EXPECT_EQ(outer[i].edgeMin, spans[i].first) << i;
        EXPECT_EQ(outer[i].edgeMax, spans[i].second) << i;
        EXPECT_EQ(outer[i].normal, normals[i]) << i;
        EXPECT_EQ(outer[i].alongZ, i % 2 == 1) << i;
    }
    Mesh* m = MB::Build(data);
    // One top and four walls make 5 quads, each with four vertices of its own because neighbouring
    // faces need different normals: 5 * 4 = 20.
    EXPECT_EQ(m->VertexCount(), 20);
    EXPECT_EQ(m->AllTriangles().size(), 30u) << "5 quads, 10 triangles";
    ExpectTrianglesFaceTheirNormals(*m);
}

TEST_F(GridMeshGroundTest, ARaisedSlotSplitsTheFlatAndGetsFourWallsFacingOut)
{
    data.SetHeight(4, 4, 2);
    const auto regions = MB::GetRegions(data);
    std::vector<std::pair<Vector3Int, Vector3Int>> got;
    for (const auto& r : regions)
        got.push_back({r.minSlot, r.maxSlot});
    // Seeds x outer, z inner; growth +x, -x, +z, -z at once.
    const std::vector<std::pair<Vector3Int, Vector3Int>> expected = {{{0, 1, 0}, {9, 1, 3}},
                                                                     {{0, 1, 4}, {3, 1, 9}},
                                                                     {{4, 2, 4}, {4, 2, 4}},
                                                                     {{4, 1, 5}, {9, 1, 9}},
                                                                     {{5, 1, 4}, {9, 1, 4}}};
    // The first region starts at (0, 0) and grows along x and z together until the row z = 4 would
    // take in the raised slot. Depth therefore stops at 3 while width goes on to 9. The seed (0,
    // 4) is then stopped at x = 3 by the same slot, and the rest is split around it.
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(regions[2].hasOuterEdge);
    const auto inner = MB::GetRegionEdges(regions);
    ASSERT_EQ(inner.size(), 4u) << "equal heights and corner contacts make none";
    struct Wall
    {
        Vector3Int min, max;
        Vector3 normal;
        bool alongZ;
    };
    // Each wall spans only the step from height 1 to height 2, and its normal points away from the
    // raised slot towards the lower ground.
    const std::vector<Wall> walls = {{{4, 1, 4}, {5, 2, 4}, {0, 0, -1}, false},
                                     {{4, 1, 4}, {4, 2, 5}, {-1, 0, 0}, true},
                                     {{4, 1, 5}, {5, 2, 5}, {0, 0, 1}, false},
                                     {{5, 1, 4}, {5, 2, 5}, {1, 0, 0}, true}};
    for (size_t i = 0; i < walls.size(); ++i)
    {
        EXPECT_EQ(inner[i].edgeMin, walls[i].min) << i;
        EXPECT_EQ(inner[i].edgeMax, walls[i].max) << i;
        EXPECT_EQ(inner[i].normal, walls[i].normal) << i;
        EXPECT_EQ(inner[i].alongZ, walls[i].alongZ) << i;
        EXPECT_FALSE(inner[i].isOuterEdge);
    }
    Mesh* m = MB::Build(data);
    // Five tops, four inner walls and four outer walls, with four vertices to a quad, give 52
    // vertices.
    EXPECT_EQ(m->VertexCount(), 4 * (5 + 4 + 4));
    EXPECT_EQ(m->AllTriangles().size(), 3u * 2u * 13u);
    ExpectTrianglesFaceTheirNormals(*m);

    // The palette: tops along v = 0.8 with u rising with height, inner walls (0.2, 0.2), outer (0.8, 0.2).
    std::vector<Vector2> uv;
    m->GetUVs(0, uv);
    EXPECT_EQ(uv[0], Vector2(0.5f, 0.8f)) << "height 1 of 2";
    // Regions take four vertices each in list order, so index 8 is the first vertex of regions[2],
    // the raised slot.
    EXPECT_EQ(uv[8], Vector2(0.9f, 0.8f)) << "the raised slot, height 2 of 2";
    // Inner walls begin after the five tops, at 5 * 4 = 20, and outer walls after four more quads,
    // at 36.
    EXPECT_EQ(uv[20], Vector2(0.2f, 0.2f));
    EXPECT_EQ(uv[36], Vector2(0.8f, 0.2f));
    EXPECT_EQ(m->Normals()[20], Vector3(0, 0, -1));
}

TEST_F(GridMeshGroundTest, OuterSidesMergeRunsOfEqualHeight)
{
    data.gridSize = {5, 3, 5};
    // Runs along x are slots 0-1 at height 1, slots 2-3 at height 2 and slot 4 at height 1 again.
    // The last run must not merge with the first, although their heights match.
    const int heights[] = {1, 1, 2, 2, 1};
    for (int x = 0; x < 5; ++x)
        data.SetHeight(x, 0, heights[x]);
    std::vector<MB::Edge> near;
    MB::AddOuterEdges(data, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, -1}, near);
    ASSERT_EQ(near.size(), 3u);
    EXPECT_EQ(near[0].edgeMax, Vector3Int(2, 1, 0));
    EXPECT_EQ(near[1].edgeMin, Vector3Int(2, 0, 0));
    // The end corner lies one past the last slot of the run: slots 2 and 3 give corners 2 to 4.
    EXPECT_EQ(near[1].edgeMax, Vector3Int(4, 2, 0));
    EXPECT_EQ(near[2].edgeMax, Vector3Int(5, 1, 0)) << "outer walls reach down to 0";
    EXPECT_EQ(near[2].edgeMin.y, 0);
}

TEST_F(GridMeshGroundTest, VerticesAreCentredAndScaled)
{
    data.modelScale = {2.f, 0.5f, 3.f};
    Mesh* m = MB::Build(data);
    // Extreme start values let the first vertex replace every bound.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, maxY = -1e9f;
    for (const Vector3& v : m->Vertices())
    {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
        maxY = std::max(maxY, v.y);
    }
    // Ten slots scaled by 2 are 20 wide, and centring puts them from -10 to 10. Along z, 10 * 3
    // gives -15 to 15.
    EXPECT_FLOAT_EQ(minX, -10.f);
    EXPECT_FLOAT_EQ(maxX, 10.f);
    EXPECT_FLOAT_EQ(minZ, -15.f);
    EXPECT_FLOAT_EQ(maxZ, 15.f);
    // Height is scaled but not centred: the default height 1 times 0.5.
    EXPECT_FLOAT_EQ(maxY, 0.5f);
    const Bounds top = data.FlatTopBounds();
    ExpectNear(top.center, {0.f, 2.f, 0.f});
    // Extents are half sizes, so they are doubled to compare with the full 20 by 30 area.
    ExpectNear(top.extents * 2.f, {20.f, 0.f, 30.f});
}

TEST_F(GridMeshGroundTest, HeightsClampAndRemove)
{
    data.SetHeight(3, 3, 5);
    EXPECT_EQ(data.GetHeight(3, 3), 2) << "clamped to gridSize.y";
    // An entry stores x, height, z, and the height is clamped before it is stored.
    EXPECT_EQ(data.heights.back(), Vector3Int(3, 2, 3));
    // Height 0 is a real value that replaces the earlier entry, whereas the negative height
    // further down removes the entry.
    data.SetHeight(Vector3Int{3, 0, 3});
    EXPECT_EQ(data.GetHeight(Vector2Int{3, 3}), 0);
    EXPECT_EQ(data.heights.size(), 1u) << "one entry per slot";
    data.SetHeight(3, 3, -1);
    EXPECT_TRUE(data.heights.empty());
    EXPECT_EQ(data.GetHeight(3, 3), 1) << "back to the default";
    data.SetHeight(20, 20, 2); // outside: kept, never built
    // The highest recorded entry counts even when its slot lies outside the grid.
    EXPECT_EQ(data.GetMaxHeight(), 2);
    EXPECT_FALSE(data.AreAllSlotsModified());
    EXPECT_FALSE(data.IsInGrid({10, 0, 10}));
    // With the flag set, the upper bound itself is accepted, which suits corner positions: a grid
    // of 10 slots has corners 0 to 10.
    EXPECT_TRUE(data.IsInGrid({10, 0, 10}, true));
    // Only x and z are tested, so a y of 99 does not matter.
    EXPECT_TRUE(data.IsInGrid({0, 99, 9}));
    GMGBuilder::Data copy = data.Clone();
    copy.SetHeight(1, 1, 0);
    EXPECT_EQ(data.heights.size(), 1u) << "a clone holds its own list";
    data.defaultHeight = -3;
    // A slot without an entry reads the default height, raised here from -3 to 0, while
    // GetMaxHeight below returns the default as it is.
    EXPECT_EQ(data.GetHeight(0, 0), 0);
    data.heights.clear();
    EXPECT_EQ(data.GetMaxHeight(), -3) << "nothing recorded: the default height";
}

TEST_F(GridMeshGroundTest, TheHubReplacesAndDestroysOnlyItsBuiltMeshes)
{
    SceneObject* go = SceneObject::Create("Ground");
    GMGBuilder* lone = go->AddComponent<GMGBuilder>();
    // Without a hub the builder has nowhere to put a mesh, so it logs a message and returns null.
    EXPECT_EQ(lone->Build(), nullptr);
    EXPECT_TRUE(world.Log().Contains("No GMGHub"));

    GMGHub* hub = go->AddComponent<GMGHub>();
    hub->Setup();
    ASSERT_NE(hub->mf.Get(), nullptr);
    EXPECT_EQ(hub->mf->GetSceneObject()->Name(), "ground");
    EXPECT_EQ(hub->mf->GetTransform()->Parent()->GetSceneObject()->Name(), "root");
    EXPECT_NE(hub->mr.Get(), nullptr);
    EXPECT_NE(hub->mc.Get(), nullptr);
    EXPECT_EQ(hub->builder.Get(), lone) << "the builder already there";
    EXPECT_EQ(lone->hub(), hub);

    Mesh* first = lone->Build();
    ASSERT_NE(first, nullptr);
    // The Ref turns false once its mesh is destroyed. The raw pointer first would dangle at that
    // point and must not be read after the next build.
    const Ref<Mesh> firstRef(first);
    EXPECT_TRUE(first->Name().starts_with("gmg-temp-")) << first->Name();
    EXPECT_TRUE(GMGBuilder::IsMeshFromBuilder(first));
    EXPECT_EQ(hub->mf->SharedMesh(), first);
    EXPECT_EQ(hub->mc->SharedMesh(), first);
    Mesh* second = lone->Build();
    const Ref<Mesh> secondRef(second);
    EXPECT_FALSE(firstRef) << "repeated builds leave one mesh alive";
    EXPECT_EQ(hub->mf->SharedMesh(), second);

    Mesh* handMade = Mesh::Create();
    handMade->SetName("rock");
    const Ref<Mesh> handRef(handMade);
    hub->SetMesh(handMade);
    // Setting another mesh by hand also destroys the built one it replaces.
    EXPECT_FALSE(secondRef);
    lone->Build();
    EXPECT_TRUE(handRef) << "a mesh set by hand is left alone";
    EXPECT_FALSE(GMGBuilder::IsMeshFromBuilder(handMade));

    // A hub on an object that has its parts already finds them and adds nothing.
    SceneObject* other = SceneObject::Create("Other");
    SceneObject* child = SceneObject::Create("Shown", other->GetTransform());
    MeshFilter* filter = child->AddComponent<MeshFilter>();
    GMGHub* found = other->AddComponent<GMGHub>();
    found->Setup();
    EXPECT_EQ(found->mf.Get(), filter);
    // Finding the filter is enough to stop Setup from making its own root and ground objects, so
    // the renderer stays null.
    EXPECT_EQ(found->mr.Get(), nullptr);
    EXPECT_EQ(other->GetTransform()->Find("root"), nullptr);
    EXPECT_NE(found->builder.Get(), nullptr);
}

TEST_F(GridMeshGroundTest, ABuiltGroundDrawsWithItsPalette)
{
    // The palette texture: tops along v = 0.8 from dark to light green with height, walls at (0.2, 0.2)
    // brown and (0.8, 0.2) grey.
    Texture2D* palette = Texture2D::Create(10, 10);
    // Rows 5 to 9 hold the greens, and the lower rows are split at column 5 into the two wall
    // colours. The coordinate (0.8, 0.2) lands on column 8, row 2, which is grey.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
        {
            Color c(0.55f, 0.35f, 0.2f, 1.f);
            if (y >= 5)
                c = Color(0.1f, 0.3f + 0.07f * static_cast<float>(x), 0.1f, 1.f);
            else if (x >= 5)
                c = Color(0.5f, 0.5f, 0.55f, 1.f);
            palette->SetPixel(x, y, c);
        }
    // Point filtering keeps neighbouring palette colours from blending into each other.
    palette->SetFilterMode(FilterMode::Point);
    Material* material = Material::Create("Unlit/Texture");
    material->SetMainTexture(palette);

    SceneObject* go = SceneObject::Create("Ground");
    GMGHub* hub = go->AddComponent<GMGHub>();
    hub->Setup();
    hub->mr->SetSharedMaterial(material);
    // Taken by reference, so the edits below reach the component that Build reads.
    GMGBuilder::Data& d = hub->builder->data;
    d.gridSize = {8, 3, 8};
    // Slots where both x and z are at least 5 get height 3, slots where just one is get 2, and the
    // others keep the default, which makes two steps.
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z)
            if (x >= 5 || z >= 5)
                d.SetHeight(x, z, x >= 5 && z >= 5 ? 3 : 2);
    // A height of 0 sinks this slot below its neighbours, so walls also face into a pit.
    d.SetHeight(2, 2, 0);
    ASSERT_NE(hub->builder->Build(), nullptr);

    RenderTexture* target = RenderTexture::Create(256, 256, 24);
    SceneObject* cam = SceneObject::Create("Camera");
    cam->GetTransform()->SetPosition({-9.f, 11.f, -9.f});
    cam->GetTransform()->LookAt(Vector3(0.f, 1.f, 0.f));
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.f, 0.f, 0.f, 1.f));
    camera->SetTargetTexture(target);
    Graphics::RenderCamera(*camera);
    EXPECT_TRUE(testsupport::WriteScreenshot(*target, "grid-mesh-ground"));
    // The centre of the view sees the ground, not the background.
    EXPECT_NE(target->GetTexel(128, 128), Color32(0, 0, 0, 255));
    // Sampling every eighth texel gives 32 * 32 = 1024 samples, so the limit of 150 asks for
    // roughly 15 percent coverage. No palette colour is black, so black means background.
    int drawn = 0;
    for (int y = 0; y < 256; y += 8)
        for (int x = 0; x < 256; x += 8)
            drawn += target->GetTexel(x, y) != Color32(0, 0, 0, 255) ? 1 : 0;
    EXPECT_GT(drawn, 150) << "the ground fills a good part of the view";
}
