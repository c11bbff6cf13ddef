/*
 * Drives an Executor through simulated frames and checks in which frame its callbacks run and in
 * what order. MakeWorld builds a world with a fixed frame rate, adds the Executor and steps once,
 * so most tests start in frame 1. Callbacks append to a Trace, which stamps them with the frame
 * number, and the test compares the whole list at the end. Because that list is exact, a callback
 * that comes early, late or once too often fails the test.
 */
#include "core/threading/Executor.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
/// Everything an Executor operation reports, with the frame it happened in.
struct Trace
{
    std::vector<std::string> entries;
    void Add(const std::string& what)
    {
        // Reads the frame count when the callback runs, so "done" logged in frame 7 becomes "f7
        // done".
        entries.push_back("f" + std::to_string(engine::Time::FrameCount()) + " " + what);
    }
};

// Hands the Executor back through the reference and the world as the return value; the caller must
// keep the world, since stepping it is what advances the frames.
std::unique_ptr<engine::testing::World> MakeWorld(int fps, Executor*& executor)
{
    auto world = std::make_unique<engine::testing::World>(fps);
    world->MakeScene();
    executor = engine::SceneObject::Create("Executor")->AddComponent<Executor>();
    world->Step(); // the clock now reads one frame time per frame
    return world;
}

struct RunCase
{
    const char* name;
    int fps;
    std::vector<std::string> expected;
};

class ExecutorRunTest : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(ExecutorRunTest, ProgressValuesThenCompletion)
{
    Executor* executor = nullptr;
    auto world = MakeWorld(GetParam().fps, executor);
    world->Step(); // the first frame covers no time; from here each covers one frame time
    Trace trace;
    executor->Run([&](float t) { trace.Add("f(" + engine::ToText(t) + ")"); }, 1.0f, false,
                  [&] { trace.Add("done"); });
    // Eight steps go past the longer case, which completes in frame 8, so a stray call after
    // completion would also show up in the trace. The f2 entry is made inside Run itself, before
    // this line.
    world->Step(8);
    EXPECT_EQ(trace.entries, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steady, ExecutorRunTest,
    ::testing::Values(RunCase{"QuarterSecondFrames",
                              4,
                              {"f2 f(0)", "f3 f(0.25)", "f4 f(0.5)", "f5 f(0.75)", "f6 f(1)", "f7 done"}},
                      RunCase{"FifthSecondFrames",
                              5,
                              {"f2 f(0)", "f3 f(0.2)", "f4 f(0.4)", "f5 f(0.6)", "f6 f(0.8)", "f7 f(1)",
                               "f8 done"}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(ExecutorTest, RunAtPointThreeSecondsPerFrameEndsAfterAboutPointNine)
{
    engine::testing::World world(10);
    world.MakeScene();
    auto* executor = engine::SceneObject::Create("Executor")->AddComponent<Executor>();
    world.Step();
    // At 10 frames per second a frame lasts 0.1 s, and the scale of 3 turns that into 0.3 s.
    engine::Time::SetTimeScale(3.0f); // 0.3 s of game time per frame
    world.Step();
    std::vector<float> values;
    int done = 0;
    executor->Run([&](float t) { values.push_back(t); }, 1.0f, false, [&] { ++done; });
    // The call itself reports 0 and these steps report 0.3, 0.6 and 0.9. The next would be 1.2,
    // past the duration of 1, so that frame completes without reporting a value, and 1 is never
    // passed.
    world.Step(3);
    EXPECT_EQ(done, 0);
    world.Step();
    EXPECT_EQ(done, 1);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 0.0f);
    EXPECT_NEAR(values[1], 0.3f, 1e-5);
    EXPECT_NEAR(values[2], 0.6f, 1e-5);
    EXPECT_NEAR(values[3], 0.9f, 1e-5);
}

TEST(ExecutorTest, ScheduleRepeatForThreeSecondsCallsAtZeroOneTwoThreeThenCompletesAtFour)
{
    Executor* executor = nullptr;
    auto world = MakeWorld(4, executor);
    Trace trace;
    // One second is four frames here, so calls fall in frames 1, 5, 9 and 13. Completion comes a
    // full period after the last call, in frame 17, not together with it.
    executor->ScheduleRepeat([&] { trace.Add("f"); }, 3.0f, 1.0f, false, [&] { trace.Add("done"); });
    world->Step(20);
    EXPECT_EQ(trace.entries, (std::vector<std::string>{"f1 f", "f5 f", "f9 f", "f13 f", "f17 done"}));
}

TEST(ExecutorTest, EndlessRepeatCallsWithThePeriodAtOnceAndEverySecondUntilTheHostGoes)
{
    Executor* executor = nullptr;
    auto world = MakeWorld(4, executor);
    Trace trace;
    // The callback receives the period, 1, on each call, not the elapsed time.
    executor->ScheduleRepeat([&](float p) { trace.Add("f(" + engine::ToText(p) + ")"); }, 1.0f, true);
    world->Step(8);
    // Frame 9 has just run its call. The following eight steps reach frame 17, so calls due in
    // frames 13 and 17 would appear if the routine outlived its host.
    engine::Object::Destroy(executor->GetSceneObject());
    world->Step(8);
    EXPECT_EQ(trace.entries, (std::vector<std::string>{"f1 f(1)", "f5 f(1)", "f9 f(1)"}));
}

TEST(ExecutorTest, DelayInGameTimeWaitsForeverAtTimeScaleZeroButRealTimeDoesNot)
{
    Executor* executor = nullptr;
    auto world = MakeWorld(4, executor);
    engine::Time::SetTimeScale(0.0f);
    Trace trace;
    executor->Delay(
        0.5f, [&] { trace.Add("game"); }, false);
    executor->Delay(
        0.5f, [&] { trace.Add("real"); }, true);
    // Half a second of real time is two frames at this rate, hence f3; twelve steps leave ample
    // room for the game-time delay to fire wrongly.
    world->Step(12);
    EXPECT_EQ(trace.entries, std::vector<std::string>{"f3 real"});
}

TEST(ExecutorTest, WaitUntilAlreadyTrueCallsBackBeforeReturning)
{
    Executor* executor = nullptr;
    auto world = MakeWorld(4, executor);
    bool called = false;
    executor->WaitUntil([] { return true; }, [&] { called = true; });
    EXPECT_TRUE(called);

    bool flag = false;
    int later = 0;
    executor->WaitUntil([&] { return flag; }, [&] { ++later; });
    // The condition is false in these frames, so nothing runs. Once it turns true, three steps
    // must give one call, not one per frame.
    world->Step(2);
    EXPECT_EQ(later, 0);
    flag = true;
    world->Step(3);
    EXPECT_EQ(later, 1);
}

TEST(ExecutorTest, UpdateRunsAtOnceThenEveryFrameAndLateUpdateAtEachFramesEnd)
{
    Executor* executor = nullptr;
    auto world = MakeWorld(4, executor);
    Trace trace;
    executor->RunUpdate([&] { trace.Add("update"); }, 0.0f);
    executor->RunLateUpdate([&] { trace.Add("late"); }, 0.0f);
    executor->ExecuteOnEndFrame([&] { trace.Add("end"); }); // frame 1 is over: the end of frame 2
    world->Step(2);
    // RunUpdate makes its first call in frame 1, inside the call itself, while RunLateUpdate waits
    // for the frame 2 late phase. The end-of-frame callback follows the late one and runs once.
    EXPECT_EQ(trace.entries, (std::vector<std::string>{"f1 update", "f2 update", "f2 late", "f2 end",
                                                       "f3 update", "f3 late"}));
}

} // namespace
