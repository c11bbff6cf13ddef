/*
 * Casts one fixed ray along +z at boxes set up by a helper, and checks which collider of a given
 * list is reported and at what distance. Each test places its walls in the fixture's world and
 * then passes a list by hand, so the list, not the scene, decides what can be hit. Stale values
 * put in a hit before the call show that a miss overwrites them.
 */
#include "toolkit/geometry/PhysicsUtils.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace TamselExtra;
using engine::Collider;
using engine::RaycastHit;
using engine::Vector3;

namespace
{

class PhysicsUtilsTest : public ::testing::Test
{
  protected:
    // Members are built before this body runs and destroyed after the destructor's body, so both
    // resets happen while the world exists.
    PhysicsUtilsTest() { engine::Physics::Reset(); }
    ~PhysicsUtilsTest() override { engine::Physics::Reset(); }

    // A unit box whose face towards the ray origin (at z = 0, looking along +z) is at z = near.
    Collider* Wall(std::string_view name, float near, float x = 0.0f)
    {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        // The box is 1 deep around its position, so its centre goes half a unit behind the near
        // face.
        o->GetTransform()->SetPosition({x, 0.0f, near + 0.5f});
        engine::BoxCollider* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({1.0f, 1.0f, 1.0f});
        return box;
    }

    engine::testing::World world{50};
    engine::Scene* scene = world.MakeScene();
    const engine::Ray ray{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
};

} // namespace

TEST_F(PhysicsUtilsTest, KeepsTheNearestHitAndTheFirstOnTies)
{
    Collider* far = Wall("far", 5.0f);
    Collider* near = Wall("near", 2.0f);
    Collider* twin = Wall("twin", 2.0f);
    // Centred at x = 3, it spans 2.5 to 3.5, and the ray at x = 0 passes it by although it is the
    // closest in z.
    Collider* aside = Wall("aside", 1.0f, 3.0f);
    // near and twin have the same face distance, so only their order in cols can decide between
    // them. A row that expects no collider also expects distance 0, not the 99 set before the
    // call.
    struct Row
    {
        const char* name;
        std::vector<Collider*> cols;
        float maxDist;
        Collider* expected;
        float distance;
    } rows[] = {
        {"nearest after a farther one", {far, near}, engine::math::Infinity, near, 2.0f},
        {"nearest first", {near, far}, engine::math::Infinity, near, 2.0f},
        {"tie keeps the first", {near, twin}, engine::math::Infinity, near, 2.0f},
        {"tie keeps the first, swapped", {twin, near}, engine::math::Infinity, twin, 2.0f},
        {"missed colliders are ignored", {aside, far}, engine::math::Infinity, far, 5.0f},
        {"null entries are skipped", {nullptr, far}, engine::math::Infinity, far, 5.0f},
        {"beyond the maximum distance", {far, near}, 1.5f, nullptr, 0.0f},
        {"only the one within reach", {far, near}, 3.0f, near, 2.0f},
        {"none", {}, engine::math::Infinity, nullptr, 0.0f},
        {"none hit", {aside}, engine::math::Infinity, nullptr, 0.0f},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        RaycastHit hit;
        hit.distance = 99.0f;
        const bool found = PhysicsUtils::RaycastShortest(ray, hit, r.cols, r.maxDist);
        EXPECT_EQ(found, r.expected != nullptr);
        EXPECT_EQ(hit.collider, r.expected);
        EXPECT_NEAR(hit.distance, r.distance, 1e-4f);

        // The overload with the distance first answers the same.
        RaycastHit other;
        EXPECT_EQ(PhysicsUtils::RaycastShortest(ray, other, r.maxDist, r.cols), found);
        EXPECT_EQ(other.collider, r.expected);
    }
}

TEST_F(PhysicsUtilsTest, MissLeavesAnEmptyHit)
{
    // This wall stands right in the ray's path, but the list passed below is empty, so it must not
    // be found.
    Wall("far", 5.0f);
    const std::vector<Collider*> cols;
    RaycastHit hit;
    hit.point = {1, 2, 3};
    hit.distance = 4.0f;
    EXPECT_FALSE(PhysicsUtils::RaycastShortest(ray, hit, cols));
    EXPECT_TRUE(hit.point == Vector3::Zero());
    EXPECT_TRUE(hit.normal == Vector3::Zero());
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.collider, nullptr);
}
