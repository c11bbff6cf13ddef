/*
 * Checks hinge and fixed joints by building one small body per test, stepping the fixture's world
 * and reading back angles, speeds and positions. The hinge tests share the pendulum helper; one
 * lets gravity drive it, the other switches gravity off so that the motor acts alone. The fixed
 * joint test raises gravity past the break force, then follows the break notice, the removal of
 * the joint and the fall.
 */
#include "PhysicsFixture.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/IJointBreakListener.h"

namespace engine::physicstest
{
namespace
{
using JointTest = PhysicsTest;

// A 1 m arm along +x, hinged at the origin about z, free to swing down under gravity.
HingeJoint* Pendulum(Rigidbody*& body)
{
    SceneObject* arm = SceneObject::Create("Arm");
    arm->GetTransform()->SetPosition({1, 0, 0});
    arm->AddComponent<SphereCollider>()->SetRadius(0.1f);
    body = arm->AddComponent<Rigidbody>();
    auto* hinge = arm->AddComponent<HingeJoint>();
    // The anchor is relative to the arm, so (1, 0, 0) + (-1, 0, 0) puts the pivot at the world
    // origin.
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis({0, 0, 1});
    return hinge;
}

TEST_F(JointTest, HingeHoldsTheAnchorAndStaysWithinItsLimits)
{
    Rigidbody* body = nullptr;
    HingeJoint* hinge = Pendulum(body);
    hinge->SetLimits({-30.0f, 30.0f, 0.0f});
    hinge->SetUseLimits(true);
    float lowest = 0.0f;
    for (int i = 0; i < 150; ++i)
    {
        world.Step();
        lowest = std::min(lowest, hinge->Angle());
        // The solver may overshoot the 30 degree limit a little, so 2 degrees more are allowed on
        // each side.
        EXPECT_GE(hinge->Angle(), -32.0f);
        EXPECT_LE(hinge->Angle(), 32.0f);
        // The pivot is the origin, so the distance from it must stay the arm's length of 1 m.
        EXPECT_NEAR(body->GetTransform()->Position().Magnitude(), 1.0f, 0.02f);
    }
    EXPECT_LT(lowest, -25.0f); // it did swing down to the limit (turning clockwise about +z)
    const Vector3 p = body->GetTransform()->Position();
    EXPECT_NEAR(p.y, -std::sin(30.0f * math::Deg2Rad), 0.03f);
}

TEST_F(JointTest, HingeMotorTurnsAtItsTargetSpeed)
{
    Physics::SetGravity({0, 0, 0});
    Rigidbody* body = nullptr;
    HingeJoint* hinge = Pendulum(body);
    hinge->SetMotor({90.0f, 100.0f, false});
    hinge->SetUseMotor(true);
    // 25 frames of 0.02 s give the motor about half a second to reach its speed.
    world.Step(25);
    EXPECT_NEAR(hinge->Velocity(), 90.0f, 2.0f);
    EXPECT_NEAR(body->AngularVelocity().z, 90.0f * math::Deg2Rad, 0.05f);
}

class BreakRecorder : public Component, public IJointBreakListener
{
  public:
    void OnJointBreak(float force) override { breaks.push_back(force); }
    std::vector<float> breaks;
};

TEST_F(JointTest, FixedJointBreaksOverItsForceAndIsDestroyed)
{
    SceneObject* o = SceneObject::Create("Held");
    o->AddComponent<SphereCollider>();
    o->AddComponent<Rigidbody>();
    auto* joint = o->AddComponent<FixedJoint>();
    joint->SetBreakForce(50.0f); // gravity on 1 kg needs 9.81 N: holds
    auto* recorder = o->AddComponent<BreakRecorder>();
    world.Step(20);
    EXPECT_TRUE(IsAlive(joint));
    EXPECT_NEAR(o->GetTransform()->Position().y, 0.0f, 0.01f);
    Physics::SetGravity({0, -100, 0}); // 100 N: breaks
    world.Step(3);
    // The notice carries the break force of 50, not the 100 N load, and comes once.
    EXPECT_EQ(recorder->breaks, std::vector<float>{50.0f});
    EXPECT_EQ(o->GetComponent<FixedJoint>(), nullptr);
    world.Step(10);
    // Falling freely from rest for 0.2 s at 100 m/s² covers about 2 m, so 0.5 m leaves a wide
    // margin.
    EXPECT_LT(o->GetTransform()->Position().y, -0.5f);
}

} // namespace
} // namespace engine::physicstest
