/*
 * Checks the timers, the scaled waits and the time manager by stepping a test world at ten frames
 * a second and noting in which frame things happen. QuickTimer events are logged with their frame
 * number and compared with the frame the timer was started in. The time manager tests read the
 * resulting scale, both from the manager and from the engine, after entries are added, removed or
 * run out. Since the manager's state outlives a test, the fixture resets it on both sides.
 */
#include "engine/math/Random.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "toolkit/components/QuickTimer.h"
#include "toolkit/components/TimeManager.h"
#include "toolkit/components/WaitForSecondsScaled.h"
#include "toolkit/helpers/DummyBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::SceneObject;
using namespace TamselExtra;

namespace
{
class Host : public engine::Component
{
};

// Ten frames a second; the time manager is process-wide, so each test starts and ends with it empty.
struct TimersTest : ::testing::Test
{
    engine::testing::World world{10};
    std::vector<std::string> events;
    void SetUp() override
    {
        TimeManager::ResetForTests();
        world.MakeScene();
        world.Step(); // the first frame covers no time
    }
    // Runs while the world still exists, because fixture members are destroyed after TearDown.
    void TearDown() override { TimeManager::ResetForTests(); }

    QuickTimer* Timer(QuickTimer::WaitType delayType, float delay, QuickTimer::WaitType timerType, float time)
    {
        SceneObject* go = SceneObject::Create("timer");
        // Inactive before the component is added, so the timer cannot start with default fields;
        // the caller activates it when ready. Ranges with equal ends make the waits exact.
        go->SetActive(false);
        auto* t = go->AddComponent<QuickTimer>();
        t->delayType = delayType;
        t->delay = RangeFloat(delay, delay);
        t->timerType = timerType;
        t->time = RangeFloat(time, time);
        t->onStart.AddListener([this]
                               { events.push_back("start@" + std::to_string(engine::Time::FrameCount())); });
        t->onComplete.AddListener(
            [this] { events.push_back("done@" + std::to_string(engine::Time::FrameCount())); });
        return t;
    }
};
} // namespace

TEST_F(TimersTest, QuickTimerWaitKindsInFrames)
{
    using W = QuickTimer::WaitType;
    struct Row
    {
        W type;
        float amount;
        int frames; // frames the wait spans, counted from a start between frames
    };
    // NextFrames rounds up, 2.5 to 3, and treats -1 like 0. NextFrame, EndOfFrame and FixedUpdate
    // ignore the amount. At 0.1 s a frame, 0.3 s takes 4 frames, one more than the plain quotient,
    // and 0 s still takes 1. The unknown kind 9 finishes at once.
    const Row rows[] = {{W::NextFrames, 2.5f, 3}, {W::NextFrames, 2, 2},    {W::NextFrames, 0, 0},
                        {W::NextFrames, -1, 0},   {W::NextFrame, 9, 1},     {W::EndOfFrame, 9, 1},
                        {W::Seconds, 0.3f, 4},    {W::Seconds, 0, 1},       {W::SecondsRealtime, 0.3f, 4},
                        {W::FixedUpdate, 9, 1},   {static_cast<W>(9), 3, 0}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(static_cast<int>(r.type) * 100 + static_cast<int>(r.amount * 10));
        events.clear();
        QuickTimer* t = Timer(W::NextFrames, 0, r.type, r.amount);
        const int64_t begun = engine::Time::FrameCount();
        t->GetSceneObject()->SetActive(true);
        world.Step(6);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], "start@" + std::to_string(begun));
        EXPECT_EQ(events[1], "done@" + std::to_string(begun + r.frames));
        engine::Object::DestroyImmediate(t->GetSceneObject());
    }
}

TEST_F(TimersTest, QuickTimerRandomRangePlayOnceAndASecondRun)
{
    // A fixed seed makes the random draw repeatable; the range ends at 3, so 4 frames are enough
    // for it.
    engine::Random::Shared().InitState(3);
    QuickTimer* t = Timer(QuickTimer::WaitType::NextFrames, 0, QuickTimer::WaitType::NextFrames, 0);
    t->time = RangeFloat(1, 3);
    t->playOnce = true;
    t->GetSceneObject()->SetActive(true);
    world.Step(4);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(t->blocked);
    t->GetSceneObject()->SetActive(false);
    t->GetSceneObject()->SetActive(true);
    world.Step(4);
    EXPECT_EQ(events.size(), 2u) << "a blocked timer does not start";

    events.clear();
    QuickTimer* twice = Timer(QuickTimer::WaitType::NextFrames, 0, QuickTimer::WaitType::NextFrames, 3);
    twice->GetSceneObject()->SetActive(true);
    world.Step();
    // Disabling the component does not stop the run in progress. The first run ends 3 frames after
    // its start, the second a frame later, and the 4 steps below cover both.
    twice->SetEnabled(false);
    twice->SetEnabled(true); // a second run beside the first
    world.Step(4);
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.starts_with("done"); }),
              2);
}

TEST_F(TimersTest, ScaledWaitsUnderPacesTwoAndZero)
{
    auto* host = SceneObject::Create("host")->AddComponent<Host>();
    float pace = 2.f;
    int64_t endedAt = -1;
    const int64_t begun = engine::Time::FrameCount();
    // The lambda captures nothing and gets pointers as arguments, because the temporary lambda is
    // gone after this statement while the coroutine goes on. Arguments are copied into the
    // coroutine's frame; the locals they point to must outlive the wait.
    host->StartRoutine(
        [](float* p, int64_t* end) -> engine::Routine
        {
            co_await WaitForSecondsScaled(1.f, [p] { return *p; });
            *end = engine::Time::FrameCount();
        }(&pace, &endedAt));
    world.Step(20);
    EXPECT_EQ(endedAt, begun + 6) << "1 s at pace 2: about half a second of scaled time";

    pace = 0.f;
    endedAt = -1;
    host->StartRoutine(
        [](float* p, int64_t* end) -> engine::Routine
        {
            co_await WaitForSecondsRealtimeScaled(0.1f, [p] { return *p; });
            *end = engine::Time::FrameCount();
        }(&pace, &endedAt));
    world.Step(30);
    EXPECT_EQ(endedAt, -1) << "pace 0 never ends";

    WaitForSecondsScaled zero(0.f);
    EXPECT_FALSE(zero.KeepWaiting()) << "a duration of 0 ends at the first check";
}

TEST_F(TimersTest, TimeManagerProductOverrideAndRemoval)
{
    const float step = engine::Time::FixedDeltaTime();
    // 0.5 and 2 multiply to 1. The duration of -5 is stored as -1, and entries with a negative
    // duration stay until removed by hand.
    auto half = TimeManager::Change(0.5f);
    auto twice = TimeManager::Change(2.f, -5.f, false, false, std::string("boost"));
    EXPECT_EQ(twice->duration, -1.f);
    EXPECT_FLOAT_EQ(TimeManager::TimeScale(), 1.f);
    auto over = TimeManager::Change(3.f, -1.f, false, true);
    EXPECT_FLOAT_EQ(TimeManager::TimeScale(), 3.f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 3.f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 3.f * step) << "the physics step follows the scale";
    TimeManager::RemoveTimeEntry({over});
    EXPECT_FLOAT_EQ(TimeManager::TimeScale(), 1.f);

    int removed = 0;
    // The steps of 1 and 10 tell the callbacks apart: 11 means that both ran, once each.
    twice->OnRemove([&] { ++removed; }, false).OnRemove([&] { removed += 10; }, true);
    EXPECT_EQ(TimeManager::FindTimeEntries(std::string("boost")).size(), 1u);
    TimeManager::RemoveTimeEntries(std::string("boost"));
    EXPECT_EQ(removed, 11);
    TimeManager::RemoveTimeEntry({twice, nullptr});
    EXPECT_EQ(removed, 11) << "onRemove runs only for an entry really in the list";
    TimeManager::RemoveTimeEntries(std::string("nobody"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(TimeManager::FindTimeEntries(std::string(TimeManager::nullIdentifier)).size(), 1u);
    TimeManager::RemoveTimeEntry({half});
    EXPECT_TRUE(TimeManager::Entries().empty());
}

TEST_F(TimersTest, TimeManagerTimedRemovalAndTheZeroScale)
{
    const float step = engine::Time::FixedDeltaTime();
    auto freeze = TimeManager::Change(0.f, 0.5f, true);
    EXPECT_TRUE(world.Log().Texts(engine::LogLevel::Error).empty()) << "a realtime freeze is fine";
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), step) << "the step keeps its last non-zero value";
    // Four frames are 0.4 s, short of the 0.5 s; the two after them pass it. The entry counts real
    // time, which goes on at scale 0.
    world.Step(4);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    world.Step(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f) << "removed after half a real second";
    EXPECT_EQ(DummyBehaviour::SearchAll("Timer").size(), 0u) << "the host is kept across loads";

    auto stuck = TimeManager::Change(0.f, 0.2f, false);
    EXPECT_EQ(
        world.Log().Texts(engine::LogLevel::Error),
        (std::vector<std::string>{"<color=#FF0000>TimeManager: </color>Stupid time x0 and not realtime"}));
    // Ten frames are a full real second, five times the 0.2 s asked for, yet the entry stays until
    // it is removed by hand.
    world.Step(10);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "scaled time never runs out at scale 0";
    int removed = 0;
    stuck->OnRemove([&] { ++removed; }, false);
    TimeManager::RemoveTimeEntry({stuck});
    EXPECT_EQ(removed, 1);

    // Removing a timed entry by hand cancels its timed removal.
    auto timed = TimeManager::Change(0.5f, 0.3f);
    timed->OnRemove([&] { ++removed; }, false);
    TimeManager::RemoveTimeEntry({timed});
    // A second of frames goes well past the 0.3 s, and the counter must still show just the
    // removal by hand, 1 + 1 = 2.
    world.Step(10);
    EXPECT_EQ(removed, 2);
}
