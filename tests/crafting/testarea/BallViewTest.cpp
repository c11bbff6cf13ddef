/*
 * Checks how a thrown ball takes over the look of a crafted model, and how it turns and moves once
 * it is punched. The fixture builds a kinematic ball with gravity off, so it hangs in place until
 * a test calls Punch. Tests then step the world and read the result back from the ball's body and
 * transform.
 */
#include "../CraftingTestSupport.h"

#include "crafting/testarea/BallView.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

/// A ball beside the crafting corner's model: its own sphere mesh, a plain material, a kinematic body.
class BallViewTest : public craftingtest::CraftingTest
{
  protected:
    BallViewTest()
    {
        auto* object = engine::SceneObject::Create("Ball");
        object->GetTransform()->SetPosition({0.f, 10.f, 0.f});
        ball = object->AddComponent<BallView>();
        ball->meshFilter = object->AddComponent<engine::MeshFilter>();
        ball->meshFilter->SetSharedMesh(engine::MeshShapes::Sphere(0.3f, 60));
        ball->meshRenderer = object->AddComponent<engine::MeshRenderer>();
        ball->meshRenderer->SetSharedMaterial(engine::Material::Create("Lit/VertexColor"));
        ball->meshCollider = object->AddComponent<engine::MeshCollider>();
        ball->rb = object->AddComponent<engine::Rigidbody>();
        ball->rb->SetIsKinematic(true);
        ball->rb->SetUseGravity(false);
    }

    BallView* ball = nullptr;
};

TEST_F(BallViewTest, CloneSharesTheModelsMeshMaterialAndValues)
{
    model->materialPropertyBlock.SetFloat("_Work", 0.75f);
    model->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    model->GetTransform()->SetEulerAngles({0.f, 90.f, 0.f});
    // Scale and rotation are put back at the start of each pass, so the second pass cannot succeed
    // on what the first one left. Mesh, material and property block must come over for both
    // values; only the transform depends on the flag.
    for (const bool changeTransform : {false, true})
    {
        SCOPED_TRACE(changeTransform);
        ball->GetTransform()->SetLocalScale({1.f, 1.f, 1.f});
        ball->GetTransform()->SetEulerAngles({0.f, 0.f, 0.f});
        ball->CloneOf(model, changeTransform);
        EXPECT_EQ(ball->meshFilter->SharedMesh(), model->Mesh()) << "shared, not copied";
        EXPECT_EQ(ball->meshRenderer->SharedMaterial(), model->MeshRenderer()->SharedMaterial());
        EXPECT_FLOAT_EQ(ball->meshRenderer->PropertyBlock().GetFloat("_Work"), 0.75f);
        EXPECT_EQ(ball->meshCollider->SharedMesh(), model->MeshCollider()->SharedMesh());
        EXPECT_FLOAT_EQ(ball->GetTransform()->LocalScale().x, changeTransform ? 0.8f : 1.f);
        EXPECT_NEAR(ball->GetTransform()->EulerAngles().y, changeTransform ? 90.f : 0.f, 1e-3f);
    }
}

TEST_F(BallViewTest, PunchReleasesTheBallNoseFirst)
{
    EXPECT_FALSE(ball->IsInteractable);
    world.Step(3);
    const engine::Vector3 restingUp = ball->GetTransform()->Up();
    EXPECT_NEAR(restingUp.y, 1.f, 1e-4f) << "a ball at rest keeps its orientation";

    ball->rb->SetMass(2.f);
    ball->Punch({0.f, 0.f, 1.f}, 10.f);
    EXPECT_TRUE(ball->IsInteractable);
    EXPECT_FALSE(ball->rb->IsKinematic());
    world.Step(3);
    EXPECT_NEAR(ball->rb->Velocity().z, 5.f, 0.05f) << "an impulse: momentum 10 on a mass of 2";
    // Up pointed along +y before the punch, so reaching +z takes a quarter turn within the three
    // steps.
    const engine::Vector3 up = ball->GetTransform()->Up();
    EXPECT_NEAR(up.z, 1.f, 1e-3f) << "the up axis follows the flight";
}

TEST_F(BallViewTest, ThrownBallAtRestKeepsAFiniteOrientation)
{
    ball->GetTransform()->SetEulerAngles({0.f, 0.f, 30.f});
    // A zero direction gives a zero impulse whatever the force, so there is no velocity to point
    // along. Normalizing such a vector could give NaN angles; the 30 degree tilt must survive
    // instead.
    ball->Punch({0.f, 0.f, 0.f}, 10.f);
    world.Step(5);
    const engine::Vector3 euler = ball->GetTransform()->EulerAngles();
    EXPECT_TRUE(std::isfinite(euler.x) && std::isfinite(euler.y) && std::isfinite(euler.z));
    EXPECT_NEAR(euler.z, 30.f, 1e-3f);
}

} // namespace
