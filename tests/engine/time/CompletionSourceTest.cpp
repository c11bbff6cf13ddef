/*
 * Checks how one value passes from a CompletionSource to the holders of its Task. Callbacks added
 * with ContinueWith run inside TrySetResult, or at once if the value is already there, while a
 * routine suspended on Await goes on in the next frame. The routine reports through the file-level
 * g_resumedAt, which its test clears before starting it.
 */
#include "engine/time/CompletionSource.h"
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

TEST(CompletionSourceTest, SetOnceContinuationsInOrderLateOnesAtOnce)
{
    CompletionSource<bool> source;
    Task<bool> task = source.GetTask();
    std::vector<std::string> calls;
    task.ContinueWith([&](bool v) { calls.push_back(std::string("a:") + (v ? "true" : "false")); });
    task.ContinueWith([&](bool v) { calls.push_back(std::string("b:") + (v ? "true" : "false")); });
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(calls.empty());

    EXPECT_TRUE(source.TrySetResult(true));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:true", "b:true"}));
    EXPECT_FALSE(source.TrySetResult(false)) << "the first value stays";
    EXPECT_TRUE(task.Result());

    task.ContinueWith([&](bool v) { calls.push_back(std::string("late:") + (v ? "true" : "false")); });
    EXPECT_EQ(calls.back(), "late:true");
    EXPECT_EQ(calls.size(), 3u) << "completion runs each continuation once";
}

TEST(CompletionSourceTest, AContinuationAddedDuringCompletionRunsAtOnce)
{
    CompletionSource<int> source;
    Task<int> task = source.GetTask();
    std::vector<int> seen;
    task.ContinueWith(
        [&](int v)
        {
            seen.push_back(v);
            // By now the task holds 4, so this inner callback runs without a second TrySetResult
            // and appends 4 * 10 = 40.
            task.ContinueWith([&](int w) { seen.push_back(w * 10); });
        });
    source.TrySetResult(4);
    EXPECT_EQ(seen, (std::vector<int>{4, 40}));
}

std::vector<int64_t> g_resumedAt;

// Takes the task by value so that the coroutine frame keeps its own copy; callers pass a
// temporary, and a reference to it would dangle after the first wait.
Routine WaitFor(Task<std::string> task)
{
    co_await task.Await();
    g_resumedAt.push_back(Time::FrameCount());
}

TEST(CompletionSourceTest, ARoutineWaitsForTheValue)
{
    engine::testing::World world;
    g_resumedAt.clear();
    world.MakeScene();
    Host* host = SceneObject::Create("Host")->AddComponent<Host>();
    CompletionSource<std::string> source;
    host->StartRoutine(WaitFor(source.GetTask()));
    world.Step(3);
    EXPECT_TRUE(g_resumedAt.empty());
    source.TrySetResult("done");
    // Read before the next step, because the routine is expected to resume exactly one frame after
    // the value was set.
    const int64_t setIn = Time::FrameCount();
    world.Step();
    EXPECT_EQ(g_resumedAt, (std::vector<int64_t>{setIn + 1}));

    // A task already done does not suspend the routine at all.
    host->StartRoutine(WaitFor(source.GetTask()));
    // No step lies between the start and this check, so the frame recorded is still setIn + 1.
    EXPECT_EQ(g_resumedAt.size(), 2u);
    EXPECT_EQ(g_resumedAt.back(), setIn + 1);
}
} // namespace
