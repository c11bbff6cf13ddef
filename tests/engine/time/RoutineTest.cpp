/*
 * Pins down in which frame a routine goes on after each kind of wait, and what ends it early.
 * StartRoutine runs the body up to its first wait; from then on world.Step drives it. Progress is
 * seen through the file-level g_frames or through locals captured by reference. One step is taken
 * before a test's routines start, so the first of them begins in frame 1.
 */
#include "engine/time/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{
class Host : public Component
{
};

// Records the frame numbers at which each step of a routine ran.
std::vector<int64_t> g_frames;

// Logs the frame before and after a single wait, so two entries mean that it has finished. Calling
// it only builds the Routine; nothing is logged until StartRoutine runs the body.
Routine Waits(int kind, float seconds)
{
    g_frames.push_back(Time::FrameCount());
    switch (kind)
    {
    case 0:
        co_await WaitForNextFrame();
        break;
    case 1:
        co_await WaitForSeconds(seconds);
        break;
    case 2:
        co_await WaitForSecondsRealtime(seconds);
        break;
    }
    g_frames.push_back(Time::FrameCount());
}

struct RoutineTest : ::testing::Test
{
    engine::testing::World world{60};
    Host* host = nullptr;
    void SetUp() override
    {
        g_frames.clear();
        world.MakeScene();
        host = SceneObject::Create("Host")->AddComponent<Host>();
        world.Step(); // frame 1
    }
};
} // namespace

TEST_F(RoutineTest, WaitTimingUnderTheVirtualClock)
{
    struct Row
    {
        int kind;
        float seconds;
        float timeScale;
        // For scaled waits this is 1 + seconds * 60 / timeScale: 0.5 s at scale 2 takes 15 frames
        // and ends in frame 16. Real-time waits leave the scale out.
        int64_t resumeFrame; // started in frame 1
    } rows[] = {
        {0, 0, 1, 2},                          // next frame
        {1, 0, 1, 2},                          // zero seconds still waits one frame
        {1, 0.5f, 1, 31},                      // 30 frames of 1/60 s
        {1, 0.5f, 2, 16},                      // double speed
        {1, 0.5f, 0.5f, 61}, {2, 0.5f, 0, 31}, // real time ignores the time scale
        {2, 0.25f, 1, 16},
    };
    for (const auto& r : rows)
    {
        // A fresh world for each row starts the frame count again, so the expected frame does not
        // depend on the rows before it.
        engine::testing::World w{60};
        w.MakeScene();
        Host* h = SceneObject::Create("H")->AddComponent<Host>();
        w.Step();
        Time::SetTimeScale(r.timeScale);
        g_frames.clear();
        h->StartRoutine(Waits(r.kind, r.seconds));
        ASSERT_EQ(g_frames.size(), 1u) << "runs at once up to its first wait";
        // The frame limit keeps a wait that never ends from hanging the test; the size check below
        // fails instead.
        while (g_frames.size() < 2 && Time::FrameCount() < 200)
            w.Step();
        ASSERT_EQ(g_frames.size(), 2u);
        EXPECT_EQ(g_frames[1], r.resumeFrame)
            << "kind " << r.kind << " seconds " << r.seconds << " scale " << r.timeScale;
    }
}

TEST_F(RoutineTest, ScaledWaitsNeverEndAtTimeScaleZero)
{
    Time::SetTimeScale(0);
    host->StartRoutine(Waits(1, 0.1f));
    world.Step(120);
    EXPECT_EQ(g_frames.size(), 1u);
    Time::SetTimeScale(1);
    // 0.1 s is 6 frames at 60 per second; the seventh leaves room for rounding.
    world.Step(7);
    EXPECT_EQ(g_frames.size(), 2u);
}

TEST_F(RoutineTest, ConditionIsCheckedAtOnceThenEveryFrame)
{
    int checks = 0;
    bool ready = false;
    bool done = false;
    // Kept in a named local because a coroutine lambda reads its captures from the lambda object,
    // which must live until the routine last resumes.
    auto body = [&]() -> Routine
    {
        co_await WaitUntil(
            [&]
            {
                ++checks;
                return ready;
            });
        done = true;
    };
    host->StartRoutine(body());
    EXPECT_EQ(checks, 1);
    world.Step(3);
    // One check at the start and one in each of the three frames.
    EXPECT_EQ(checks, 4);
    ready = true;
    world.Step();
    EXPECT_TRUE(done);

    int immediate = 0;
    auto instant = [&]() -> Routine
    {
        co_await WaitUntil([] { return true; });
        ++immediate;
    };
    host->StartRoutine(instant());
    EXPECT_EQ(immediate, 1) << "a condition true at once does not wait";
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirCallerWhenTheyFinish)
{
    std::vector<std::string> log;
    auto child = [&]() -> Routine
    {
        log.push_back("child start");
        co_await WaitForNextFrame();
        log.push_back("child end");
    };
    auto parent = [&]() -> Routine
    {
        log.push_back("parent start");
        co_await child();
        log.push_back("parent after child");
    };
    host->StartRoutine(parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    world.Step();
    // The child's end and the parent's next line fall in the same frame, so finishing a nested
    // routine costs no extra wait.
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
}

TEST_F(RoutineTest, EndOfFrameAndPhysicsStepWaits)
{
    std::vector<std::string> log;
    auto body = [&]() -> Routine
    {
        // Frame 1 is already over when the routine starts, so the first end it can meet is that of
        // frame 2.
        co_await WaitForEndOfFrame();
        log.push_back("end " + std::to_string(Time::FrameCount()));
        co_await WaitForPhysicsStep();
        log.push_back(std::string("physics ") + (Time::InPhysicsStep() ? "in-step" : "outside"));
    };
    host->StartRoutine(body());
    world.Step(); // frame 2: no physics step yet (1/60 < 0.02)
    world.Step(); // frame 3: one step
    EXPECT_EQ(log, (std::vector<std::string>{"end 2", "physics in-step"}));
}

TEST_F(RoutineTest, StopDestroyAndDeactivationEndRoutines)
{
    int steps = 0;
    auto loop = [&]() -> Routine
    {
        for (;;)
        {
            ++steps;
            co_await WaitForNextFrame();
        }
    };
    RoutineHandle h = host->StartRoutine(loop());
    world.Step(2);
    EXPECT_EQ(steps, 3);
    host->StopRoutine(h);
    EXPECT_FALSE(Routines::IsRunning(h));
    world.Step(2);
    EXPECT_EQ(steps, 3);

    steps = 0;
    host->StartRoutine(loop());
    host->GetSceneObject()->SetActive(false);
    // No frame runs between the two calls, so the routine has to end on the deactivation itself
    // and not at a later update.
    host->GetSceneObject()->SetActive(true);
    world.Step(2);
    EXPECT_EQ(steps, 1) << "deactivation stopped it for good";

    steps = 0;
    host->StartRoutine(loop());
    host->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(steps, 3) << "a disabled component's routines keep running";
    host->SetEnabled(true);

    Object::Destroy(host->GetSceneObject());
    world.Step(3);
    // The count is not tied to one host, so 0 also shows that the loops stopped earlier left
    // nothing behind.
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItself)
{
    int after = 0;
    RoutineHandle self;
    auto body = [&]() -> Routine
    {
        // This wait lets StartRoutine return and fill in self; without it the body would stop an
        // empty handle and run on.
        co_await WaitForNextFrame();
        host->StopRoutine(self);
        co_await WaitForNextFrame();
        ++after;
    };
    self = host->StartRoutine(body());
    world.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, InactiveObjectsCannotHostRoutines)
{
    host->GetSceneObject()->SetActive(false);
    RoutineHandle h = host->StartRoutine(Waits(0, 0));
    EXPECT_FALSE(h);
    // Not even the part before the first wait has run.
    EXPECT_TRUE(g_frames.empty());
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "inactive"));
}
