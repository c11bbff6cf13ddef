/*
 * Checks routines and a component that move values over time, by stepping a test world and reading
 * the result between frames. The first fixture gives a host component on which the LerpCoroutine
 * and PlayAnimation routines are started; the second builds on it and adds an object whose
 * SmoothDampTransform eases it toward a target pose. The expected counts follow from the world's
 * rate of 60 frames a second, and the world has already run one frame when a test begins.
 */
#include "crafting/camera/CoroutineUtility.h"

#include "crafting/camera/SmoothDampTransform.h"
#include "engine/math/Quaternion.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using engine::Quaternion;
using engine::Vector3;

/// A component that only hosts routines.
class Host : public engine::Component
{
};

class CoroutineUtilityTest : public ::testing::Test
{
  protected:
    CoroutineUtilityTest()
    {
        world.MakeScene();
        world.Step(); // the clock's first frame has no length
        host = engine::SceneObject::Create("Host")->AddComponent<Host>();
    }

    engine::testing::World world{60};
    Host* host = nullptr;
};

TEST_F(CoroutineUtilityTest, LerpCoroutineCallsOncePerFrameWithRisingValuesAndEndsWithOneFinalCall)
{
    std::vector<float> calls;
    host->StartRoutine(CoroutineUtility::LerpCoroutine([&calls](float t) { calls.push_back(t); }, 1.f));
    EXPECT_TRUE(calls.empty()) << "the first frame calls nothing";
    // 80 frames are about 1.33 seconds, past the end of the one-second run.
    world.Step(80);
    // An assert, not an expect: the later lines index from the back of the list and need at least
    // two entries.
    ASSERT_GE(calls.size(), 60u);
    EXPECT_LE(calls.size(), 63u) << "about once per frame for a second";
    // The last entry is left out because the value drops there: the one before has passed 1, and
    // the final call gives exactly 1.
    for (size_t i = 1; i + 1 < calls.size(); ++i)
        EXPECT_GT(calls[i], calls[i - 1]) << "rising until the final call";
    EXPECT_EQ(calls.back(), 1.f);
    EXPECT_GT(calls[calls.size() - 2], 1.f) << "the value before the end is not clamped";
    const size_t count = calls.size();
    world.Step(5);
    EXPECT_EQ(calls.size(), count) << "it has ended";
}

TEST_F(CoroutineUtilityTest, LerpCoroutineWithANegativeTimeEndsAtOnceAndWithNoTimeAfterAFrame)
{
    std::vector<float> calls;
    host->StartRoutine(CoroutineUtility::LerpCoroutine([&calls](float t) { calls.push_back(t); }, -1.f));
    // With a negative time the one call comes inside StartRoutine, before a frame is stepped.
    EXPECT_EQ(calls, std::vector<float>{1.f});

    calls.clear();
    host->StartRoutine(CoroutineUtility::LerpCoroutine([&calls](float t) { calls.push_back(t); }, 0.f));
    EXPECT_TRUE(calls.empty());
    world.Step(3);
    // No time still gives two calls, the frame's and the final one, while the negative time above
    // gave a single one.
    EXPECT_EQ(calls, (std::vector<float>{1.f, 1.f})) << "no division by zero reaches the callback";
}

TEST_F(CoroutineUtilityTest, PlayAnimationScrubsTheStateForwardOrBackward)
{
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorController::Layer layer;
    engine::AnimatorController::State idle;
    idle.name = "Idle";
    engine::AnimatorController::State open;
    open.name = "Open";
    open.speed = 0.f; // only the routine moves it
    layer.states = {idle, open};
    controller->layers.push_back(layer);
    auto* animator = host->GetSceneObject()->AddComponent<engine::Animator>();
    animator->SetController(controller);
    world.Step();

    // With both flags true the run is reversed; with both false, further down, it goes forward.
    host->StartRoutine(CoroutineUtility::PlayAnimation(animator, "Open", 0.5f, true, true, 0));
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Open");
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 1.f, 1e-4f)
        << "reversed, it starts at the end at once";
    world.Step();
    EXPECT_LT(animator->GetCurrentStateInfo(0).normalizedTime, 1.f) << "and scrubs back frame by frame";
    // 16 of about 30 frames have passed after this, so the time is near 0.47, well clear of both
    // ends.
    world.Step(15);
    const float midway = animator->GetCurrentStateInfo(0).normalizedTime;
    EXPECT_GT(midway, 0.f);
    EXPECT_LT(midway, 1.f);
    world.Step(30);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 0.f, 1e-4f) << "and ends at the start";

    host->StartRoutine(CoroutineUtility::PlayAnimation(animator, "Open", 0.5f, false, false, 0));
    world.Step(40);
    EXPECT_NEAR(animator->GetCurrentStateInfo(0).normalizedTime, 1.f, 1e-4f);
}

class SmoothDampTransformTest : public CoroutineUtilityTest
{
  protected:
    SmoothDampTransformTest()
    {
        object = engine::SceneObject::Create("Knife");
        // Set before the component is added, because the mover takes the pose it finds as its
        // first target.
        object->GetTransform()->SetPosition({1.f, 2.f, 3.f});
        mover = object->AddComponent<SmoothDampTransform>();
    }

    engine::Transform* T() const { return object->GetTransform(); }

    engine::SceneObject* object = nullptr;
    SmoothDampTransform* mover = nullptr;
};

TEST_F(SmoothDampTransformTest, StartsOnItsOwnPoseAndEasesTowardTheTarget)
{
    EXPECT_EQ(mover->TargetPosition(), Vector3(1.f, 2.f, 3.f));
    EXPECT_FALSE(mover->IsMoving());
    mover->SetTargetPosition({5.f, 2.f, 3.f});
    mover->SetTargetRotation(Quaternion::Euler(0.f, 90.f, 0.f));
    EXPECT_TRUE(mover->IsMoving());
    world.Step();
    const float x = T()->Position().x;
    EXPECT_GT(x, 1.f);
    EXPECT_LT(x, 5.f) << "eases, not jumps";
    EXPECT_GT(Quaternion::Angle(T()->Rotation(), Quaternion::Identity()), 0.f);
    world.StepSeconds(4.f);
    EXPECT_NEAR(T()->Position().x, 5.f, 1e-2f);
    EXPECT_FALSE(mover->IsMoving());
}

TEST_F(SmoothDampTransformTest, IsMovingReadsTheSquaredDistanceAndTheAngle)
{
    struct Row
    {
        float distance;
        float degrees;
        bool moving;
    };
    // Rows sit on both sides of each limit: 0.7 squared is 0.49 and counts as still, 0.71 squared
    // is 0.5041 and counts as moving, and likewise for 0.9 and 1.1 degrees.
    for (const Row row : {Row{0.7f, 0.f, false}, Row{0.71f, 0.f, true}, Row{0.f, 0.9f, false},
                          Row{0.f, 1.1f, true}, Row{0.5f, 0.5f, false}})
    {
        // Targets are set relative to the current pose and no frame is stepped in the loop, so the
        // object stays put and each row starts afresh.
        mover->SetTargetPosition(T()->Position() + Vector3(row.distance, 0.f, 0.f));
        mover->SetTargetRotation(T()->Rotation() * Quaternion::Euler(0.f, row.degrees, 0.f));
        EXPECT_EQ(mover->IsMoving(), row.moving) << row.distance << " " << row.degrees;
    }
    mover->SetTargetPosition(T()->Position() + Vector3(0.7f, 0.f, 0.f));
    mover->SetTargetRotation(T()->Rotation());
    const Vector3 before = T()->Position();
    world.Step();
    EXPECT_GT(T()->Position().x, before.x) << "it still eases while not counted as moving";
}

TEST_F(SmoothDampTransformTest, ForceApplyLandsOnTheTargetAndForgetsTheMotion)
{
    mover->SetTargetPosition({-4.f, 0.f, 0.f});
    mover->SetTargetRotation(Quaternion::Euler(0.f, 0.f, 45.f));
    world.Step(3);
    // Proves there is motion to forget, so the zero checked after ForceApply means something.
    EXPECT_GT(mover->m_velocity.SqrMagnitude(), 0.f);
    mover->ForceApply();
    EXPECT_EQ(T()->Position(), Vector3(-4.f, 0.f, 0.f));
    EXPECT_EQ(T()->Rotation(), Quaternion::Euler(0.f, 0.f, 45.f));
    EXPECT_EQ(mover->m_velocity, Vector3::Zero());
    EXPECT_EQ(mover->m_deriv, Quaternion::Identity());
    // Left-over velocity would carry the object off the target in this frame.
    world.Step();
    EXPECT_EQ(T()->Position(), Vector3(-4.f, 0.f, 0.f));
}

} // namespace
