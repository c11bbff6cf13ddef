/*
 * Checks the physics queries: rays, lines, sphere casts, overlaps and closest points, against
 * boxes and meshes placed at known distances. Most tests put boxes along +z and look from the
 * origin, so the expected distance is the box centre less half its size. Several work through a
 * table of rows and print the row's key value when one fails. The layer and trigger tests also
 * show how a mask, a call argument and a global setting decide which colliders a ray may meet.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

namespace engine::physicstest
{
namespace
{
using QueryTest = PhysicsTest;

TEST_F(QueryTest, ColliderRaycastIgnoresAColliderInFront)
{
    SceneObject* front = Box("Front", {0, 0, 2}, {1, 1, 1});
    SceneObject* back = Box("Back", {0, 0, 5}, {1, 1, 1});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    // Asks this one collider only, so the box in front does not block the ray. The near face is at
    // 5 - 0.5 = 4.5, which is why the call with a limit of 4 further down misses.
    ASSERT_TRUE(back->GetComponent<BoxCollider>()->Raycast(ray, hit, 100.0f));
    EXPECT_EQ(hit.collider, back->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_FALSE(back->GetComponent<BoxCollider>()->Raycast(ray, hit, 4.0f));

    // The same ray through the whole scene stops at the front box, at 2 - 0.5 = 1.5.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, front->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_EQ(hit.point, Vector3(0, 0, 1.5f));

    const auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->GetSceneObject(), front);
    EXPECT_EQ(all[1].collider->GetSceneObject(), back);
}

TEST_F(QueryTest, CollidersLeavingInAnyOrderLeaveTheRestInPlace)
{
    // Six boxes on a line; some are disabled, one destroyed, one comes back: between and after steps
    // a ray along the line meets exactly the ones there, nearest first.
    std::vector<SceneObject*> boxes;
    // The centres lie at z = 2, 4, 6, 8, 10 and 12, so the index order is also the order of
    // distance.
    for (int i = 0; i < 6; ++i)
        boxes.push_back(
            Box("Box" + std::to_string(i), {0, 0, 2.0f + 2.0f * static_cast<float>(i)}, {1, 1, 1}));
    const auto hits = []
    {
        std::vector<std::string> names;
        for (const RaycastHit& hit : Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1})))
            names.push_back(hit.collider->GetSceneObject()->Name());
        return names;
    };
    boxes[3]->GetComponent<BoxCollider>()->SetEnabled(false);
    boxes[1]->GetComponent<BoxCollider>()->SetEnabled(false);
    Object::DestroyImmediate(boxes[0]);
    // No step has run since the changes, so queries must see disabled and destroyed colliders gone
    // at once.
    EXPECT_EQ(hits(), (std::vector<std::string>{"Box2", "Box4", "Box5"}));
    world.Step();
    boxes[1]->GetComponent<BoxCollider>()->SetEnabled(true);
    boxes[5]->GetComponent<BoxCollider>()->SetEnabled(false);
    // Box1 was enabled again last but is listed first, because the order follows distance and not
    // the order of adding.
    EXPECT_EQ(hits(), (std::vector<std::string>{"Box1", "Box2", "Box4"}));
    // A step with no further changes must neither bring a removed box back nor drop one that is
    // left.
    world.Step();
    EXPECT_EQ(hits(), (std::vector<std::string>{"Box1", "Box2", "Box4"}));
}

TEST_F(QueryTest, ThinSphereCastGrazesAThinBoxThatARayMisses)
{
    // A 2 cm thick plate whose top face is at y = 0.01; the casts run along x above it. Bullet's swept
    // test is good to about a millimetre, so the miss row keeps 5 mm clear of the radius.
    SceneObject* plate = Box("Plate", {0, 0, 0}, {1, 0.02f, 1});
    struct Row
    {
        float height; // of the cast line above the plate's top face
        bool sphereHits;
    };
    // The sphere's radius is 0.01, so heights of 0.005 and 0.009 touch the plate, while 0.015 and
    // 0.05 pass over it.
    const Row rows[] = {{0.005f, true}, {0.009f, true}, {0.015f, false}, {0.05f, false}};
    for (const Row& row : rows)
    {
        const Vector3 origin(-2, 0.01f + row.height, 0);
        RaycastHit hit;
        EXPECT_EQ(Physics::SphereCast(origin, 0.01f, {1, 0, 0}, hit, 10.0f), row.sphereHits) << row.height;
        if (row.sphereHits)
        {
            EXPECT_EQ(hit.collider->GetSceneObject(), plate);
            EXPECT_NEAR(hit.point.y, 0.01f, 2e-3f);
        }
        // A ray has no thickness, so it misses at every height in the table, even 5 mm above the
        // face.
        EXPECT_FALSE(Physics::Raycast(origin, {1, 0, 0}, hit, 10.0f)) << row.height;
    }
}

TEST_F(QueryTest, LayerNamesAndMasks)
{
    struct Row
    {
        const char* name;
        int layer;
    };
    const Row rows[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}, {"Nope", -1},
        {"", -1}};
    for (const Row& row : rows)
        EXPECT_EQ(Layers::NameToLayer(row.name), row.layer) << row.name;
    EXPECT_EQ(Layers::LayerToName(4), "Water");
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(40), "");
    Layers::SetLayerName(9, "TemplateWire");
    // The bits are 1, 16 and 512, together 529; the unknown name "Nope" adds none.
    EXPECT_EQ(Layers::GetMask("Default", "Water", "TemplateWire", "Nope"), (1 | 1 << 4 | 1 << 9));
    // A mask has 32 bits, so 31 is the last layer and 32 must be refused with an error.
    Layers::SetLayerName(32, "Bad");
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "0..31"));
}

TEST_F(QueryTest, LayerMasksSelectWhatARayHits)
{
    Layers::SetLayerName(8, "Front");
    Box("OnFront", {0, 0, 2}, {1, 1, 1}, 8);
    Box("OnIgnore", {0, 0, 4}, {1, 1, 1}, 2);
    Box("OnDefault", {0, 0, 6}, {1, 1, 1}, 0);
    struct Row
    {
        int mask;
        const char* expected; // nullptr: no hit
    };
    // The ray passes straight through boxes whose layer is not in the mask. With only "Default"
    // set it goes past the boxes at z = 2 and 4 and hits the one at z = 6. No box is on "Water",
    // and a mask of 0 selects nothing.
    const Row rows[] = {{Physics::DefaultRaycastLayers, "OnFront"},
                        {Layers::GetMask("Default"), "OnDefault"},
                        {Layers::GetMask("Ignore Raycast"), "OnIgnore"},
                        {Layers::GetMask("Water"), nullptr},
                        {0, nullptr}};
    for (const Row& row : rows)
    {
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f, row.mask);
        EXPECT_EQ(found, row.expected != nullptr) << row.mask;
        // Both conditions are needed: after a wrong result hit may be unset or expected may be
        // null, and the check above has already reported it.
        if (found && row.expected)
        {
            EXPECT_EQ(hit.collider->GetSceneObject()->Name(), row.expected);
        }
    }
}

TEST_F(QueryTest, TriggersAreHitOnlyWhenAsked)
{
    Box("Trigger", {0, 0, 2}, {1, 1, 1})->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Box("Solid", {0, 0, 4}, {1, 1, 1});
    RaycastHit hit;
    const Ray ray({0, 0, 0}, {0, 0, 1});
    // The trigger is the nearer box, so reaching the solid one shows that it was skipped.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetSceneObject()->Name(), "Solid");
    // Without an explicit argument the global setting decides. It lets queries hit triggers after
    // the fixture's reset, until the call below turns that off.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->GetSceneObject()->Name(), "Trigger");
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->GetSceneObject()->Name(), "Solid");
}

TEST_F(QueryTest, LinecastAndOverlapSphere)
{
    Box("A", {0, 0, 2}, {1, 1, 1});
    Box("B", {3, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // The near face of A is at z = 1.5: a segment ending at 1.4 stops short and one ending at 1.6
    // reaches it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 1.4f}, hit));
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 1.6f}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

    // The nearest point of A is 1.5 from the origin and that of B is 2.5. A radius of 1.6
    // therefore finds A alone, 3.0 finds both and 1.4 finds neither.
    auto found = Physics::OverlapSphere({0, 0, 0}, 1.6f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetSceneObject()->Name(), "A");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.0f).size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.4f).empty());
}

TEST_F(QueryTest, ClosestPointAndWorldBounds)
{
    SceneObject* box = Box("Box", {1, 0, 0}, {2, 2, 2});
    box->GetTransform()->SetLocalScale({2, 1, 1});
    auto* collider = box->GetComponent<BoxCollider>();
    // The scale doubles the width from 2 to 4, so the box spans x = -1 to 3 around its centre at
    // 1. A point outside is moved to the surface, while one inside comes back unchanged.
    EXPECT_EQ(collider->ClosestPoint({10, 0, 0}), Vector3(3, 0, 0));
    EXPECT_EQ(collider->ClosestPoint({1.5f, 0.5f, 0}), Vector3(1.5f, 0.5f, 0));
    const Bounds b = collider->WorldBounds();
    EXPECT_NEAR(b.extents.x, 2.0f, 0.01f);
    EXPECT_NEAR(b.extents.y, 1.0f, 0.01f);
    EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
}

Mesh* Quad()
{
    // A unit quad in the x-y plane facing -z (clockwise seen from -z), uv 0 and uv 1 across it.
    Mesh* mesh = Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    const Vector2 uv0[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Twice the first set, so that a mix-up of the two channels shows in the results.
    const Vector2 uv1[] = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    mesh->SetUVs(0, uv0);
    mesh->SetUVs(1, uv1);
    // The diagonal from (0, 0) to (1, 1) splits the quad: triangle 0 lies above it, where y > x,
    // and triangle 1 below.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST_F(QueryTest, MeshHitCarriesTriangleAndTextureCoordinates)
{
    SceneObject* o = SceneObject::Create("Quad");
    o->GetTransform()->SetPosition({0, 0, 1});
    auto* collider = o->AddComponent<MeshCollider>();
    collider->SetSharedMesh(Quad());
    struct Row
    {
        float x, y;
        int triangle;
    };
    // The points avoid the diagonal, where either triangle could be the one hit.
    const Row rows[] = {{0.25f, 0.75f, 0}, {0.75f, 0.25f, 1}, {0.5f, 0.1f, 1}};
    for (const Row& row : rows)
    {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({row.x, row.y, -1}, {0, 0, 1}), hit)) << row.x;
        EXPECT_EQ(hit.collider, collider);
        EXPECT_EQ(hit.triangleIndex, row.triangle);
        // The ray starts at z = -1 and the quad's object stands at z = 1.
        EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
        // The first uv set equals the vertex positions, so the interpolated coordinate must be the
        // hit's own x and y, and the second set gives double that.
        EXPECT_NEAR(hit.textureCoord.x, row.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, row.y, 1e-4f);
        EXPECT_NEAR(hit.textureCoord2.x, 2 * row.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord2.y, 2 * row.y, 1e-4f);
    }
    // One-sided: from behind the quad nothing is hit.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0.5f, 0.5f, 3}, {0, 0, -1}), hit));
    // Convex: same surface, no triangle data.
    collider->SetConvex(true);
    ASSERT_TRUE(Physics::Raycast(Ray({0.25f, 0.75f, -1}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.triangleIndex, -1);
    EXPECT_EQ(hit.textureCoord, Vector2(0, 0));
}

TEST_F(QueryTest, BadMeshIsLoggedAndGivesNoShape)
{
    Mesh* empty = Mesh::Create();
    auto* collider = SceneObject::Create("Bad")->AddComponent<MeshCollider>();
    collider->SetSharedMesh(empty);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -1}, {0, 0, 1}), hit));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "no triangles"));
    Mesh* nan = Mesh::Create();
    nan->SetVertices({{0, 0, 0}, {NAN, 1, 0}, {1, 1, 0}});
    nan->SetTriangles({0, 1, 2}, 0, false);
    collider->SetSharedMesh(nan);
    // This mesh does have a triangle, yet a single NaN coordinate is enough to leave the collider
    // without a shape.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -1}, {0, 0, 1}), hit));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "non-finite vertex"));
}

} // namespace
} // namespace engine::physicstest
