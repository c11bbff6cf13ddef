/*
 * Checks how a rigidbody moves under gravity, forces, constraints, sleep and kinematic control,
 * and how colliders attach to it. The fixture's Ball and Box helpers build the scene. Tests then
 * advance it with world.Step, which runs whole frames, or with Physics::Simulate where the exact
 * number and length of the steps matter. Many limits are set well inside the computed result, so
 * they show that an effect happened rather than measure it.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

#include <cmath>

namespace engine::physicstest
{
namespace
{
using BodyTest = PhysicsTest;

TEST_F(BodyTest, DroppedSphereFallsAsSemiImplicitEulerOverOneSecond)
{
    Rigidbody* ball = Ball("Ball", {0, 10, 0});
    for (int i = 0; i < 50; ++i)
        Physics::Simulate(0.02f);
    // Bullet integrates v += g dt, then x += v dt: after n steps the drop is g dt^2 n (n + 1) / 2, which
    // exceeds the exact g t^2 / 2 by g dt t / 2 (0.098 m after one second).
    const float dt = 0.02f, n = 50, g = 9.81f;
    // With these numbers the drop is 9.81 x 0.0004 x 1275 = 5.003 m, which leaves the ball at
    // about 4.997; the exact formula gives 5.095.
    const float integrated = 10.0f - g * dt * dt * n * (n + 1) / 2;
    const float analytic = 10.0f - 0.5f * g * 1.0f;
    const float y = ball->GetTransform()->Position().y;
    EXPECT_NEAR(y, integrated, 1e-3f);
    // The tolerance is the expected gap between the two formulas, 0.098 m, plus a little for
    // rounding.
    EXPECT_NEAR(y, analytic, 0.5f * g * dt * 1.0f + 1e-3f);
    EXPECT_NEAR(ball->Velocity().y, -g * 1.0f, 1e-3f);
}

TEST_F(BodyTest, TimeScaleZeroStepsNothing)
{
    Rigidbody* ball = Ball("Ball", {0, 10, 0});
    Time::SetTimeScale(0.0f);
    // Frames still run here, but with scaled time standing still gravity gets no step to act in.
    world.Step(20);
    EXPECT_FLOAT_EQ(ball->GetTransform()->Position().y, 10.0f);
}

TEST_F(BodyTest, GravitySettingAndUseGravity)
{
    Physics::SetGravity({0, 0, 5});
    Rigidbody* pulled = Ball("Pulled", {0, 0, 0});
    // Placed 10 m to the side so the two balls cannot touch.
    Rigidbody* floating = Ball("Floating", {10, 0, 0});
    floating->SetUseGravity(false);
    world.Step(10);
    EXPECT_GT(pulled->GetTransform()->Position().z, 0.05f);
    EXPECT_FLOAT_EQ(floating->GetTransform()->Position().z, 0.0f);
}

TEST_F(BodyTest, ForceModesChangeVelocityByTheirRule)
{
    struct Row
    {
        ForceMode mode;
        float expectedSpeed; // mass 2, push 4 along x, one step of 0.02 s
    };
    // The speeds are 0.04, 0.08, 2 and 4 m/s: Force and Impulse divide by the mass, while Force
    // and Acceleration multiply by the step time.
    const Row rows[] = {{ForceMode::Force, 4.0f / 2 * 0.02f},
                        {ForceMode::Acceleration, 4.0f * 0.02f},
                        {ForceMode::Impulse, 4.0f / 2},
                        {ForceMode::VelocityChange, 4.0f}};
    for (const Row& row : rows)
    {
        Rigidbody* b = Ball("B", {0, 0, 0});
        b->SetUseGravity(false);
        b->SetMass(2.0f);
        b->AddForce({4, 0, 0}, row.mode);
        Physics::Simulate(0.02f);
        EXPECT_NEAR(b->Velocity().x, row.expectedSpeed, 1e-4f) << static_cast<int>(row.mode);
        // Removed at once, because the next row puts its ball in the same place and an overlap
        // would push both apart.
        Object::DestroyImmediate(b->GetSceneObject());
    }
}

TEST_F(BodyTest, NonFiniteForceIsLoggedAndIgnored)
{
    Rigidbody* b = Ball("B", {0, 0, 0});
    b->SetUseGravity(false);
    b->AddForce({NAN, 0, 0}, ForceMode::Impulse);
    b->AddExplosionForce(INFINITY, {0, 0, 0}, 1.0f);
    world.Step();
    // This also catches a NaN that slipped through, since NaN compares unequal to zero.
    EXPECT_EQ(b->Velocity().x, 0.0f);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "non-finite force"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "non-finite explosion force"));
}

TEST_F(BodyTest, ExplosionMovesANearBodyAndLeavesOneOutsideItsRadius)
{
    Rigidbody* near = Ball("Near", {1, 0, 0});
    Rigidbody* far = Ball("Far", {5, 0, 0});
    for (Rigidbody* b : {near, far})
    {
        b->SetUseGravity(false);
        // Distance counts from the blast centre to the body's centre: 1 of 3 m for the near ball,
        // while the far one at 5 m is out of reach.
        b->AddExplosionForce(10.0f, {0, 0, 0}, 3.0f, 0.0f, ForceMode::Impulse);
    }
    world.Step();
    // Linear falloff: 10 x (1 - 1/3) along +x for the near body of mass 1.
    EXPECT_NEAR(near->Velocity().x, 10.0f * (2.0f / 3.0f), 1e-3f);
    EXPECT_EQ(far->Velocity().SqrMagnitude(), 0.0f);
    EXPECT_EQ(far->GetTransform()->Position().x, 5.0f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndFallsOnceDynamic)
{
    Rigidbody* b = Ball("B", {0, 5, 0});
    b->SetIsKinematic(true);
    world.Step(10);
    EXPECT_FLOAT_EQ(b->GetTransform()->Position().y, 5.0f);
    b->GetTransform()->SetPosition({1, 6, 0});
    world.Step(5);
    // An exact comparison works because the simulation does not write a pose back to a kinematic
    // body.
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(1, 6, 0));

    b->SetIsKinematic(false);
    b->AddForce({0, 0, 3}, ForceMode::VelocityChange); // acts at once on the new mode
    world.Step(10);
    // Ten steps of 0.02 s drop the body about 0.22 m, from 6 to 5.78, and carry it 0.6 m along z.
    EXPECT_LT(b->GetTransform()->Position().y, 5.9f);
    EXPECT_GT(b->GetTransform()->Position().z, 0.5f);

    // The body is moving at this point, so the exact match below shows that its speed no longer
    // carries it on.
    b->SetIsKinematic(true);
    const Vector3 held = b->GetTransform()->Position();
    world.Step(10);
    EXPECT_EQ(b->GetTransform()->Position(), held);
}

TEST_F(BodyTest, KinematicBodyPushesADynamicOne)
{
    Rigidbody* pusher = Ball("Pusher", {0, 0, 0});
    pusher->SetIsKinematic(true);
    Rigidbody* pushed = Ball("Pushed", {1.2f, 0, 0});
    pushed->SetUseGravity(false);
    for (int i = 1; i <= 20; ++i)
    {
        // Moves 0.05 m a step up to x = 1. With radii of 0.5 the balls meet once the pusher passes
        // 0.2, so the other must give way.
        pusher->GetTransform()->SetPosition({0.05f * i, 0, 0});
        world.Step();
    }
    EXPECT_GT(pushed->GetTransform()->Position().x, 1.4f);
}

TEST_F(BodyTest, ConstraintsFreezeAxes)
{
    Rigidbody* b = Ball("B", {0, 0, 0});
    // Gravity stays on, so an unfrozen y would show as a fall, and the torque below would show as
    // a turn.
    b->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    b->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    b->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    world.Step(10);
    EXPECT_FLOAT_EQ(b->GetTransform()->Position().y, 0.0f);
    EXPECT_GT(b->GetTransform()->Position().x, 0.1f);
    EXPECT_EQ(b->GetTransform()->Rotation(), Quaternion::Identity());
}

TEST_F(BodyTest, RestingBodyFallsAsleepAndWakesOnAForce)
{
    // The floor is 1 m thick and centred at -0.5, so its top is at y = 0 and the ball starts out
    // resting on it.
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* b = Ball("B", {0, 0.5f, 0});
    world.Step(200);
    EXPECT_TRUE(b->IsSleeping());
    b->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    // The force wakes the body inside the call, with no step in between.
    EXPECT_FALSE(b->IsSleeping());
    b->Sleep();
    EXPECT_TRUE(b->IsSleeping());
    b->WakeUp();
    EXPECT_FALSE(b->IsSleeping());
}

TEST_F(BodyTest, DegenerateShapesAreLoggedAndTakeNoPart)
{
    SceneObject* flat = Box("Flat", {0, 0, 0}, {0, 0, 0});
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    auto* capsule = SceneObject::Create("Capsule")->AddComponent<CapsuleCollider>();
    capsule->SetRadius(NAN);
    world.Step(100);
    // Two seconds of free fall take the ball to about y = -18, far below both broken shapes, so
    // neither held it up.
    EXPECT_LT(ball->GetTransform()->Position().y, -5.0f); // fell through the empty box
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "zero or invalid size"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "zero or invalid radius"));
    RaycastHit hit;
    // A ray aimed straight at the empty box misses as well, so queries leave it out just as
    // contacts do.
    EXPECT_FALSE(flat->GetComponent<BoxCollider>()->Raycast(Ray({0, 5, 0}, {0, -1, 0}), hit));
}

TEST_F(BodyTest, ChildColliderMovesWithTheParentBody)
{
    SceneObject* root = SceneObject::Create("Root");
    root->GetTransform()->SetPosition({0, 3, 0});
    Rigidbody* body = root->AddComponent<Rigidbody>();
    SceneObject* child = SceneObject::Create("Child", root->GetTransform());
    child->GetTransform()->SetLocalPosition({1, 0, 0});
    auto* collider = child->AddComponent<SphereCollider>();
    world.Step(10);
    // The child has no Rigidbody of its own, so its collider joins the one on its parent.
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    EXPECT_LT(child->GetTransform()->Position().y, 2.9f);
    // The mass centre follows the collider at x = 1, not the root object at x = 0.
    EXPECT_NEAR(body->WorldCenterOfMass().x, 1.0f, 1e-4f);
}

} // namespace
} // namespace engine::physicstest
