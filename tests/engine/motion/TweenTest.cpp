/*
 * Starts tweens on one object or on local variables, steps a world at 60 frames per second and
 * compares the values reached. Static calls create the tweens and the world's frames advance them,
 * so n frames stand for n / 60 s unless a delay or time scale intervenes. Callbacks write to logs
 * and flags that show the order of events. The set of live tweens is shared, so the fixture clears
 * it around each test.
 */
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{

class TweenTest : public ::testing::Test
{
  protected:
    TweenTest()
    {
        world.MakeScene();
        world.Step(); // the first frame covers no time; later ones 1/60 s each
        Tweens::Reset();
        object = SceneObject::Create("Mover");
    }
    // Runs before the world is destroyed, and keeps tweens whose callbacks refer to a finished
    // test's locals from being stepped by the next test.
    ~TweenTest() override { Tweens::Reset(); }

    float X() const { return object->GetTransform()->LocalPosition().x; }

    engine::testing::World world{60};
    SceneObject* object = nullptr;
};

struct EaseRow
{
    Ease ease;
    int frame;
    float expected;
};

TEST_F(TweenTest, EasedValuesAtChosenFrames)
{
    // A 1 s move from 0 to 10 at 60 frames per second: frame n sits at t = n / 60.
    const EaseRow rows[] = {
        {Ease::Linear, 15, 2.5f},    {Ease::Linear, 30, 5.f},     {Ease::InQuad, 15, 0.625f},
        {Ease::OutQuad, 15, 4.375f}, {Ease::InOutQuad, 30, 5.f},  {Ease::InOutQuad, 15, 1.25f},
        {Ease::InCubic, 30, 1.25f},  {Ease::OutCubic, 30, 8.75f}, {Ease::InSine, 60, 10.f},
        {Ease::OutBounce, 60, 10.f}, {Ease::InExpo, 0, 0.f},
    };
    // Worked rows at t = 0.25: InQuad gives 0.25 x 0.25 x 10 = 0.625 and OutQuad (1 - 0.75 x 0.75)
    // x 10 = 4.375. Frame 0 expects the start value and frame 60 the end.
    for (const EaseRow& row : rows)
    {
        Tweens::Reset();
        object->GetTransform()->SetLocalPosition({});
        Tweens::LocalMove(object->GetTransform(), {10.f, 0.f, 0.f}, 1.f)->SetEase(row.ease);
        world.Step(row.frame);
        EXPECT_NEAR(X(), row.expected, 1e-3f) << Easing::Name(row.ease) << " at frame " << row.frame;
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndBackOvershoots)
{
    Tweens::LocalMove(object->GetTransform(), {10.f, 0.f, 0.f}, 1.f);
    // Halfway, OutQuad gives 1 - 0.5 x 0.5 = 0.75 of the distance.
    world.Step(30);
    EXPECT_NEAR(X(), 7.5f, 1e-3f);

    Tweens::Reset();
    object->GetTransform()->SetLocalPosition({});
    Tweens::LocalMove(object->GetTransform(), {10.f, 0.f, 0.f}, 1.f)->SetEase(Ease::OutBack);
    world.Step(45);
    EXPECT_GT(X(), 10.f);
}

struct LoopRow
{
    LoopType type;
    int frame;
    float expected;
};

TEST_F(TweenTest, LoopTypes)
{
    // Two linear loops of 1 s from 0 to 10; frame 75 is 0.25 s into the second loop, frame 121 is past
    // the end (120 steps of 1/60 s add up to a hair under 2 s).
    const LoopRow rows[] = {
        {LoopType::Restart, 75, 2.5f},  {LoopType::Yoyo, 75, 7.5f}, {LoopType::Incremental, 75, 12.5f},
        {LoopType::Restart, 121, 10.f}, {LoopType::Yoyo, 121, 0.f}, {LoopType::Incremental, 121, 20.f},
    };
    // At 1.25 s the second loop is a quarter done: Restart counts up from 0 to 2.5, Yoyo down from
    // 10 to 7.5, and Incremental on from 10 to 12.5.
    for (const LoopRow& row : rows)
    {
        // A row stopped at frame 75 leaves a live tween that refers to that row's counter, so it
        // is dropped before another frame runs.
        Tweens::Reset();
        object->GetTransform()->SetLocalPosition({});
        int completed = 0;
        Tweens::LocalMove(object->GetTransform(), {10.f, 0.f, 0.f}, 1.f)
            ->SetEase(Ease::Linear)
            .SetLoops(2, row.type)
            .OnComplete([&] { ++completed; });
        world.Step(row.frame);
        EXPECT_NEAR(X(), row.expected, 1e-3f) << static_cast<int>(row.type) << " at frame " << row.frame;
        // Completion is reported once, after the last loop; at frame 75 the first loop has ended
        // without a call.
        EXPECT_EQ(completed, row.frame > 120 ? 1 : 0);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete)
{
    bool completed = false;
    auto tween = Tweens::LocalMove(object->GetTransform(), {10.f, 0.f, 0.f}, 0.5f);
    tween->SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // Ten seconds, or 20 passes of 0.5 s; a loop count of -1 means no end.
    world.Step(600);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, UnscaledTweenRunsUnderTimeScaleZero)
{
    float scaled = 0.f;
    float unscaled = 0.f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f)->SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f)
        ->SetEase(Ease::Linear)
        .SetUnscaledTime();
    // Stops scaled time for both tweens; only the one set to unscaled time still gets its 30 / 60
    // = 0.5 s.
    Time::SetTimeScale(0.f);
    world.Step(30);
    EXPECT_FLOAT_EQ(scaled, 0.f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DelayAndTimeScaleOfOneTween)
{
    float value = 0.f;
    bool started = false;
    // The tween's own time scale also speeds up its delay, so the 0.5 s pass in 15 frames instead
    // of 30.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
        ->SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetTimeScale(2.f)
        .OnStart([&] { started = true; });
    world.Step(14); // 14 frames x 2 = 0.467 s of the tween's clock: still waiting
    EXPECT_FALSE(started);
    world.Step(16); // 1.0 s of its clock: 0.5 s past the delay
    EXPECT_TRUE(started);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompletion)
{
    std::vector<std::string> log;
    float a = 0.f;
    float b = 0.f;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f)
        ->SetId("a")
        .OnComplete([&] { log.push_back("a complete"); })
        .OnKill([&] { log.push_back("a kill"); });
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f)
        ->SetId(TweenId(object, "b"))
        .OnComplete([&] { log.push_back("b complete"); })
        .OnKill([&] { log.push_back("b kill"); });
    world.Step(30);
    const float aMid = a;
    // Killed without completion, a stays at its value and logs only the kill; with true, b first
    // jumps to its end and completes. The returned count is 0 for an id already killed.
    EXPECT_EQ(Tweens::Kill("a"), 1);
    EXPECT_EQ(Tweens::Kill(TweenId(object, "b"), true), 1);
    EXPECT_EQ(Tweens::Kill("a"), 0);
    world.Step(60);
    EXPECT_FLOAT_EQ(a, aMid);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAndCompleteByTarget)
{
    Tweens::LocalMove(object->GetTransform(), {10.f, 0.f, 0.f}, 1.f);
    Tweens::Scale(object->GetTransform(), 2.f, 1.f);
    world.Step(10);
    // Both tweens have the transform as their target. Completing them sets the end values with no
    // frame stepped and finishes them, so none is left to kill.
    EXPECT_EQ(Tweens::CompleteTarget(object->GetTransform()), 2);
    EXPECT_FLOAT_EQ(X(), 10.f);
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().y, 2.f);
    EXPECT_EQ(Tweens::KillTarget(object->GetTransform()), 0);
}

TEST_F(TweenTest, SequenceRunsItemsAndCallbacksInOrder)
{
    std::vector<std::string> log;
    auto sequence = Tweens::NewSequence();
    auto move = Tweens::LocalMove(object->GetTransform(), {10.f, 0.f, 0.f}, 0.5f);
    move->OnStart([&] { log.push_back("move start"); }).OnComplete([&] { log.push_back("move complete"); });
    auto scale = Tweens::Scale(object->GetTransform(), 2.f, 0.25f);
    scale->OnStart([&] { log.push_back("scale start"); })
        .OnComplete([&] { log.push_back("scale complete"); });
    // Join starts scale together with move, so the length is 0.5 s for the longer of the two plus
    // the 0.25 s interval. "quarter" falls at the moment scale ends and is logged after its
    // completion.
    sequence->AppendCallback([&] { log.push_back("first"); })
        .Append(move)
        .Join(scale)
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("last"); })
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); });
    sequence->OnStart([&] { log.push_back("sequence start"); })
        .OnComplete([&] { log.push_back("sequence complete"); })
        .OnKill([&] { log.push_back("sequence kill"); });
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.75f);
    // The two tweens placed inside the sequence are not counted on their own.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    world.Step(30);
    EXPECT_NEAR(X(), 10.f, 1e-4f);
    world.Step(20);
    EXPECT_EQ(log, (std::vector<std::string>{"sequence start", "first", "move start", "scale start",
                                             "scale complete", "quarter", "move complete", "last",
                                             "sequence complete", "sequence kill"}));
}

TEST_F(TweenTest, IncrementalSequenceOfRelativeRotationKeepsTurning)
{
    auto sequence = Tweens::NewSequence();
    auto turn = Tweens::LocalRotate(object->GetTransform(), {0.f, 0.f, 90.f}, 0.5f);
    turn->SetRelative().SetEase(Ease::Linear);
    // One loop is a 0.5 s turn and a 0.5 s pause. Incremental starts each loop where the last one
    // ended, so the 90 degrees add up to 180 instead of repeating.
    sequence->Append(turn).AppendInterval(0.5f).SetLoops(-1, LoopType::Incremental);
    world.Step(60); // one loop: 90 degrees
    world.Step(30); // the second turn ends
    EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().z, 180.f, 0.05f);
}

TEST_F(TweenTest, RestartingSequenceOfTwoMovesPlaysTheFirstAgain)
{
    // There and back: after the restart the second move, not reached yet, must not pin its start.
    auto sequence = Tweens::NewSequence();
    sequence->Append(Tweens::LocalMove(object->GetTransform(), {6.f, 0.f, 0.f}, 1.f)
                         ->SetEase(Ease::Linear)
                         .shared_from_this());
    sequence->Append(Tweens::LocalMove(object->GetTransform(), {0.f, 0.f, 0.f}, 1.f)
                         ->SetEase(Ease::Linear)
                         .shared_from_this());
    sequence->SetLoops(-1, LoopType::Restart);
    world.Step(120); // one loop: there and back
    world.Step(30);  // half of the first move of the second loop
    // The mover covers 0.1 per frame, so the tolerance allows a drift of about two frames around
    // the restart.
    EXPECT_NEAR(X(), 3.f, 0.25f);
    world.Step(30);
    EXPECT_NEAR(X(), 6.f, 0.25f);
}

TEST_F(TweenTest, DestroyedTargetStopsTweenWithoutCallbacks)
{
    std::vector<std::string> log;
    Tweens::LocalMove(object->GetTransform(), {10.f, 0.f, 0.f}, 1.f)
        ->OnUpdate([&] { log.push_back("update"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Tweens::DelayedCall(0.5f, [&] { log.push_back("delayed"); })->SetTarget(object);
    world.Step(10);
    EXPECT_EQ(log.size(), 10u);
    Object::Destroy(object);
    world.Step(1); // destruction takes effect at the end of this frame: one more update
    log.clear();
    // 90 frames go past both the delayed call at 0.5 s and the end of the move at 1 s; no callback
    // may run, not even OnKill.
    world.Step(90);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, FastRotationTakesTheShortWay)
{
    object->GetTransform()->SetLocalEulerAngles({0.f, 0.f, 350.f});
    Tweens::LocalRotate(object->GetTransform(), {0.f, 0.f, 10.f}, 1.f)->SetEase(Ease::Linear);
    world.Step(30);
    // From 350 to 10 degrees the short way is 20 degrees through 0. Halfway, the angle may read
    // just above 0 or just below 360, so the smaller distance is taken; the long way would give
    // 180.
    const float z = object->GetTransform()->LocalEulerAngles().z;
    EXPECT_NEAR(std::min(z, 360.f - z), 0.f, 0.05f);
}

TEST_F(TweenTest, JumpPeaksAtPowerAndLands)
{
    // A single arc of height 2 over 1 s: the peak comes at half time with x at 2, and y is back at
    // 0 on landing.
    Tweens::LocalJump(object->GetTransform(), {4.f, 0.f, 0.f}, 2.f, 1, 1.f)->SetEase(Ease::Linear);
    world.Step(30);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().y, 2.f, 1e-3f);
    EXPECT_NEAR(X(), 2.f, 1e-3f);
    world.Step(30);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(X(), 4.f, 1e-3f);
}

TEST_F(TweenTest, LinearPathMovesAtEvenSpeed)
{
    // Segments of length 1 and 3: halfway along the 4 units is 1 unit into the second segment.
    Tweens::LocalPath(object->GetTransform(), {{1.f, 0.f, 0.f}, {1.f, 3.f, 0.f}}, 1.f)->SetEase(Ease::Linear);
    world.Step(30);
    EXPECT_NEAR(X(), 1.f, 1e-3f);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().y, 1.f, 1e-3f);
}

TEST_F(TweenTest, FromAppliesTheStartAtOnce)
{
    object->GetTransform()->SetLocalPosition({5.f, 0.f, 0.f});
    // From(true) takes 2 as an offset from the current 5: the start becomes 7 before any frame
    // runs, and the tween ends at 5.
    Tweens::LocalMove(object->GetTransform(), {2.f, 0.f, 0.f}, 1.f)->SetEase(Ease::Linear).From(true);
    EXPECT_FLOAT_EQ(X(), 7.f);
    world.Step(60);
    EXPECT_NEAR(X(), 5.f, 1e-4f);
}

TEST_F(TweenTest, AlphaTweenKeepsColour)
{
    Color c{0.2f, 0.4f, 0.6f, 1.f};
    // Getter and setter pass the whole colour, but only alpha is tweened, so the other channels
    // must keep their values.
    Tweens::ToAlpha([&] { return c; }, [&](Color v) { c = v; }, 0.f, 1.f)->SetEase(Ease::Linear);
    world.Step(30);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
}

TEST_F(TweenTest, NullTransformIsAnErrorAndADeadTween)
{
    // The call still returns a tween object rather than null, so its state can be asked for.
    auto tween = Tweens::Move(nullptr, {}, 1.f);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "no transform"));
}

} // namespace
