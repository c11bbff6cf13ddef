/*
 * Checks how the unscaled length of a physics step follows from the time scale. A probe component
 * logs clock and length inside the steps, and the frame length is chosen so that the number of
 * steps per frame is known. The scale is static state, so the test sets it back to 1 at its end.
 */
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace
{
// Records the unscaled fixed-step clock and step length inside each physics step.
class StepProbe : public Component
{
  public:
    std::vector<float> clock, length;

  protected:
    void OnPhysicsStep() override
    {
        clock.push_back(Time::FixedUnscaledTime());
        length.push_back(Time::FixedUnscaledDeltaTime());
    }
};
} // namespace

TEST(FixedStepClockTest, UnscaledStepFollowsTheTimeScale)
{
    engine::testing::World world(25); // 0.04 s frames
    world.MakeScene();
    auto* probe = SceneObject::Create("probe")->AddComponent<StepProbe>();
    world.Step(); // the first frame covers no time
    world.Step();
    // A frame of 0.04 s holds two steps of 0.02 s.
    ASSERT_EQ(probe->clock.size(), 2u);
    EXPECT_FLOAT_EQ(probe->length[0], 0.02f);
    EXPECT_FLOAT_EQ(probe->clock[1] - probe->clock[0], 0.02f);

    Time::SetTimeScale(0.5f);
    // Emptied so that index 0 below is the step taken at half speed.
    probe->clock.clear();
    probe->length.clear();
    world.Step();
    ASSERT_EQ(probe->clock.size(), 1u) << "0.02 s of scaled time: one step";
    // A step covers 0.02 s of scaled time, and 0.02 / 0.5 = 0.04 s.
    EXPECT_FLOAT_EQ(probe->length[0], 0.04f) << "each step stands for twice the real time";
    Time::SetTimeScale(0.f);
    EXPECT_FLOAT_EQ(Time::FixedUnscaledDeltaTime(), 0.02f) << "no division by a scale of 0";
    const float before = Time::FixedUnscaledTime();
    world.Step(3);
    EXPECT_EQ(Time::FixedUnscaledTime(), before) << "no steps while scaled time stands";
    Time::SetTimeScale(1.f);
}
