/*
 * Queues actions from worker threads and from the main thread, then steps the world to see when
 * MainThreadExecutor runs them. Queue only stores an action; a frame with an active executor takes
 * one from the front, so the number of steps decides how many have run. Actions append to the
 * shared list ran, which stays free of locks because they run on the thread that steps the world.
 * Workers are joined before the results are checked.
 */
#include "core/threading/MainThreadExecutor.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include "core/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
class MainThreadExecutorTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        world.MakeScene();
        executor = engine::SceneObject::Create("Executors")->AddComponent<MainThreadExecutor>();
    }

    engine::testing::World world;
    coretest::Recording recording;
    // Built from recording, so it must stay declared below it: members are initialised in
    // declaration order and destroyed in reverse.
    coretest::CoreStatics statics{recording};
    MainThreadExecutor* executor = nullptr;
    std::vector<std::string> ran; // main thread only
};

TEST_F(MainThreadExecutorTest, ActionsQueuedFromAWorkerRunOnePerFrameInOrder)
{
    std::thread worker(
        [this]
        {
            // The name is captured by value because the loop variable is gone when the action
            // runs; the string literals it points to live as long as the program.
            for (const char* name : {"a", "b", "c"})
                MainThreadExecutor::Queue([this, name] { ran.push_back(name); });
        });
    // Joining before the first step puts all three actions in the queue, which makes the
    // frame-by-frame result predictable.
    worker.join();

    std::vector<std::vector<std::string>> perFrame;
    for (int i = 0; i < 4; ++i)
    {
        world.Step();
        // Stores a copy of the list so far, so the snapshots grow by one entry per frame; the
        // fourth equals the third because the queue is empty by then.
        perFrame.push_back(ran);
    }
    EXPECT_EQ(perFrame,
              (std::vector<std::vector<std::string>>{{"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}}));
}

TEST_F(MainThreadExecutorTest, ManyThreadsAtOnceLoseNothingAndKeepEachThreadsOrder)
{
    constexpr int Threads = 8;
    constexpr int PerThread = 25;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back(
            [this, t]
            {
                for (int i = 0; i < PerThread; ++i)
                    MainThreadExecutor::Queue(
                        [this, t, i] { ran.push_back(std::to_string(t) + ":" + std::to_string(i)); });
            });
    for (auto& w : workers)
        w.join();

    // One action runs per frame, so 8 times 25 actions need 200 frames.
    world.Step(Threads * PerThread);

    ASSERT_EQ(ran.size(), static_cast<size_t>(Threads * PerThread));
    for (int t = 0; t < Threads; ++t)
    {
        // Threads may interleave freely, so order is checked per thread only. An entry such as
        // "3:17" belongs to thread 3 and contributes 17.
        std::vector<int> order;
        for (const std::string& entry : ran)
            if (entry.rfind(std::to_string(t) + ":", 0) == 0)
                order.push_back(std::stoi(entry.substr(entry.find(':') + 1)));
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "thread " << t;
        EXPECT_EQ(order.size(), static_cast<size_t>(PerThread));
    }
    EXPECT_EQ(MainThreadExecutor::Pending(), 0u);
}

TEST_F(MainThreadExecutorTest, AnActionThatQueuesAnotherRunsItInTheFollowingFrame)
{
    MainThreadExecutor::Queue(
        [this]
        {
            ran.push_back("first");
            // Queued while the first action is still running, yet it must not run in the same
            // frame.
            MainThreadExecutor::Queue([this] { ran.push_back("second"); });
        });
    world.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainThreadExecutorTest, AnActionThatWaitsForAThreadWhichQueuesDoesNotDeadlock)
{
    MainThreadExecutor::Queue(
        [this]
        {
            std::thread worker([this]
                               { MainThreadExecutor::Queue([this] { ran.push_back("from worker"); }); });
            // The action blocks until the worker has queued, so the executor must not hold the
            // queue's lock while it runs an action; otherwise both threads would wait forever.
            worker.join();
        });
    // The first frame runs the waiting action, the second the one its worker queued.
    world.Step(2);
    EXPECT_EQ(ran, std::vector<std::string>{"from worker"});
}

TEST_F(MainThreadExecutorTest, AFailingActionIsLoggedAndTheNextRunsInTheNextFrame)
{
    MainThreadExecutor::Queue([] { throw std::runtime_error("queued action broke"); });
    MainThreadExecutor::Queue([this] { ran.push_back("next"); });

    // The failing action uses up this frame: its exception ends in the log instead of leaving
    // Step, and "next" has to wait.
    world.Step();
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Exception).size(), 1u);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Exception, "queued action broke"));
    EXPECT_TRUE(ran.empty());
    world.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
}

TEST_F(MainThreadExecutorTest, TheFirstExecutorStaysTheInstanceAndActionsWaitForAnActiveOne)
{
    auto* second = engine::SceneObject::Create("Second")->AddComponent<MainThreadExecutor>();
    EXPECT_EQ(MainThreadExecutor::Instance(), executor);
    EXPECT_NE(second, executor);

    // Both executors are switched off so that no active one is left to take the action from the
    // queue.
    executor->GetSceneObject()->SetActive(false);
    second->GetSceneObject()->SetActive(false);
    MainThreadExecutor::Queue([this] { ran.push_back("late"); });
    world.Step(2);
    EXPECT_TRUE(ran.empty());

    // The action outlived two idle frames and runs in the first frame after activation.
    executor->GetSceneObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"late"});
}

} // namespace
