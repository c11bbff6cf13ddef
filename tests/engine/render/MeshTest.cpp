/*
 * Exercises mesh data from setting channels to the components that use it: validation,
 * recalculated normals and bounds, OBJ parsing, skin baking, the per-object copy held by a
 * MeshFilter, and meshes built on first use. Refused input is observed through the world's log,
 * which is why tests check or clear it as they go. Object destruction matters too, since some
 * meshes belong to a component and others are shared.
 */
#include "engine/render/Mesh.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace
{
struct MeshTest : ::testing::Test
{
    engine::testing::World world;
    // Gives the tests that create SceneObjects a scene before their bodies run.
    void SetUp() override { world.MakeScene(); }
    void TearDown() override { Graphics::Reset(); }
};
} // namespace

TEST_F(MeshTest, BadChannelsAndIndicesAreRefusedWithAnError)
{
    Mesh* m = Mesh::Create();
    m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m->SetTriangles({0, 1, 2});
    // Each action breaks one rule against the three-vertex mesh above. Channel 4 is refused even
    // with the right number of values, while channel 3 is accepted in the next test.
    const struct
    {
        const char* message;
        std::function<void()> act;
    } rows[] = {
        {"index 3 outside 3 vertices",
         [&] {
             m->SetTriangles({0, 1, 3});
         }},
        {"not a whole number of triangles",
         [&] {
             m->SetTriangles({0, 1});
         }},
        {"2 values for 3 vertices",
         [&] {
             m->SetColors({Color(), Color()});
         }},
        {"no texture-coordinate channel 4", [&] { m->SetUVs(4, std::vector<Vector2>(3)); }},
    };
    for (const auto& r : rows)
    {
        // Without this, an error logged by an earlier row could satisfy the check of a later one.
        world.Log().Clear();
        r.act();
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, r.message)) << r.message;
    }
    // A refused call changes nothing: the first valid triangle list survives both bad ones, and no
    // colours were stored.
    EXPECT_EQ(m->Triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(m->Colors().empty());
}

TEST_F(MeshTest, FourComponentChannelsKeepAllComponents)
{
    Mesh* m = Mesh::Create();
    m->SetVertices({{0, 0, 0}, {1, 0, 0}});
    // Had the channel been stored as two components, the second vertex would come back without its
    // 7 and 8.
    m->SetUVs(3, std::vector<Vector4>{{1, 2, 3, 4}, {5, 6, 7, 8}});
    std::vector<Vector4> back;
    m->GetUVs(3, back);
    EXPECT_EQ(m->UvDimension(3), 4);
    EXPECT_EQ(back[1].z, 7.f);
    EXPECT_EQ(back[1].w, 8.f);
    m->SetUVs(0, std::vector<Vector2>{{1, 2}, {3, 4}});
    // The dimension follows the type last given to each channel, so one mesh can mix two- and
    // four-component channels.
    EXPECT_EQ(m->UvDimension(0), 2);
}

TEST_F(MeshTest, NormalsAndBoundsAreRecalculated)
{
    Mesh* quad = MeshShapes::Quad({2.f, 4.f});
    // Emptying the list first means the normals read below can only come from the recalculation.
    quad->SetNormals({});
    quad->RecalculateNormals();
    for (const Vector3& n : quad->Normals())
        EXPECT_EQ(n, Vector3(0, 0, -1));
    EXPECT_EQ(quad->GetBounds().Size(), Vector3(2, 4, 0));
    // Every procedural shape's recalculated normals agree with its authored outward ones.
    for (Mesh* shape : {MeshShapes::Sphere(1.f, 200), MeshShapes::Box(), MeshShapes::Plane({2, 2}, 2)})
    {
        // This has to be a copy, because RecalculateNormals replaces the list it is compared with.
        const std::vector<Vector3> authored = shape->Normals();
        shape->RecalculateNormals();
        for (size_t i = 0; i < authored.size(); ++i)
        {
            // Seam vertices at a sphere's poles touch only zero-area triangles and get no normal.
            if (shape->Normals()[i] != Vector3::Zero())
            {
                // Only the side is checked, not the exact direction: a positive dot product allows
                // small smoothing differences, while reversed winding would make it negative.
                ASSERT_GT(Vector3::Dot(authored[i], shape->Normals()[i]), 0.f)
                    << shape->Name() << " vertex " << i;
            }
        }
    }
}

TEST_F(MeshTest, FilterCopiesTheSharedMeshOnFirstWriteAndDestroysItsCopy)
{
    Mesh* shared = MeshShapes::Quad();
    auto* filter = SceneObject::Create("Model")->AddComponent<MeshFilter>();
    filter->SetSharedMesh(shared);
    // The first GetMesh call makes the private copy and later calls return the same one, so writes
    // through it never reach the shared mesh.
    Mesh* own = filter->GetMesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(filter->GetMesh(), own);
    own->SetColors(std::vector<Color>(4, Color::Red()));
    EXPECT_TRUE(shared->Colors().empty());
    // The id is taken while the copy is alive, as the pointer must not be followed once the object
    // is destroyed.
    const uint64_t ownId = own->InstanceId();
    Object::Destroy(filter->GetSceneObject());
    // Destroy is deferred, so a step has to pass before the filter and its copy are gone.
    world.Step();
    EXPECT_FALSE(Object::IsAlive(ownId));
    EXPECT_TRUE(IsAlive(shared));
}

TEST_F(MeshTest, ObjFacesBecomeTrianglesAndBadLinesAreSkipped)
{
    const char* text = "# square\n"
                       "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                       "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                       "v nonsense\n"
                       "f 1/1 2/2 3/3 4/4\n"
                       "usemtl second\n"
                       "f 1 3 9\n"
                       "f -4 -2 -1\n";
    // The malformed vertex line adds no vertex, so four remain. The square becomes two triangles
    // in submesh 0, and usemtl starts submesh 1. Face "1 3 9" is dropped because there is no ninth
    // vertex, and "-4 -2 -1" counts back from the end to vertices 1, 3 and 4. The two dropped
    // lines are the two warnings.
    Mesh* m = ObjLoader::Parse(text, "square.obj");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SubMeshCount(), 2);
    EXPECT_EQ(m->Triangles(0).size(), 6u);
    EXPECT_EQ(m->Triangles(1).size(), 3u);
    EXPECT_EQ(m->Vertices()[1], Vector3(-1, 0, 0)); // mirrored into the left-handed space
    EXPECT_EQ(world.Log().Count(LogLevel::Warning), 2u);
    // Vertices without a face give no mesh at all, only an error naming the source.
    EXPECT_EQ(ObjLoader::Parse("v 1 2 3\n", "empty.obj"), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "empty.obj: no faces"));
}

TEST_F(MeshTest, BakedSkinFollowsTheBones)
{
    Mesh* m = Mesh::Create();
    m->SetVertices({{0, 0, 0}, {0, 1, 0}});
    BoneWeight toFirst, toSecond;
    // Only the index is changed, so the default weight must already give the first slot full
    // influence.
    toSecond.boneIndex[0] = 1;
    m->SetBoneWeights({toFirst, toSecond});
    // The bind pose takes a vertex into its bone's space: (0, 1, 0) becomes the origin there, and
    // the second bone at (2, 1, 0) then carries it to (2, 1, 0).
    m->SetBindPoses({Matrix4x4::Identity(), Matrix4x4::Translate({0, -1, 0})});
    auto* root = SceneObject::Create("Root");
    auto* bone0 = SceneObject::Create("B0", root->GetTransform());
    auto* bone1 = SceneObject::Create("B1", root->GetTransform());
    bone1->GetTransform()->SetLocalPosition({2, 1, 0});
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMesh(m);
    skin->SetBones({bone0->GetTransform(), bone1->GetTransform()});
    Mesh* baked = Mesh::Create();
    skin->BakeMesh(*baked);
    EXPECT_EQ(baked->Vertices()[0], Vector3(0, 0, 0));
    EXPECT_EQ(baked->Vertices()[1], Vector3(2, 1, 0));
}

// A generated asset may be filled on first use: the build runs exactly once, before the first read,
// change or copy, and whatever that use does happens on the built mesh.
TEST_F(MeshTest, DeferredBuildRunsOnceBeforeTheFirstUse)
{
    int builds = 0;
    auto quad = [&builds](Mesh& m)
    {
        ++builds;
        m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        m.SetTriangles({0, 1, 2, 0, 2, 3});
    };
    struct Row
    {
        const char* name;
        std::function<void(Mesh&)> use;
        // Counts expected after the use has run. For "clear" both are 0, which shows that the
        // build came first and did not refill the mesh afterwards.
        int vertices;
        int indices;
    };
    const Row rows[] = {
        {"count", [](Mesh& m) { EXPECT_EQ(m.VertexCount(), 4); }, 4, 6},
        {"bounds", [](Mesh& m) { EXPECT_FLOAT_EQ(m.GetBounds().Size().x, 1.f); }, 4, 6},
        {"triangles", [](Mesh& m) { EXPECT_EQ(m.AllTriangles().size(), 6u); }, 4, 6},
        {"copy",
         [](Mesh& m)
         {
             Mesh* copy = Mesh::Copy(m);
             EXPECT_EQ(copy->VertexCount(), 4);
             EXPECT_EQ(copy->Triangles().size(), 6u);
             Object::DestroyImmediate(copy);
         },
         4, 6},
        // A change lands on the built mesh, not under it.
        {"colours",
         [](Mesh& m)
         {
             m.SetColors(std::vector<Color>(4, Color::Red()));
             EXPECT_EQ(m.Colors().size(), 4u);
         },
         4, 6},
        {"clear", [](Mesh& m) { m.Clear(); }, 0, 0},
    };
    for (const Row& row : rows)
    {
        builds = 0;
        Mesh* mesh = Mesh::Create();
        mesh->BuildOnFirstUse(quad);
        // Registering the build must not run it.
        EXPECT_EQ(builds, 0) << row.name;
        row.use(*mesh);
        // Checked before the counts are read below, since those reads would themselves trigger a
        // build that the use had failed to start.
        EXPECT_EQ(builds, 1) << row.name;
        EXPECT_EQ(mesh->VertexCount(), row.vertices) << row.name;
        EXPECT_EQ(mesh->Triangles().size(), static_cast<size_t>(row.indices)) << row.name;
        EXPECT_EQ(builds, 1) << row.name << ": built once";
        Object::DestroyImmediate(mesh);
    }
}
