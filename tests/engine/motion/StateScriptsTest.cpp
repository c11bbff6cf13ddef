/*
 * Checks which notices state behaviours receive from an Animator, and in what order. One Recorder
 * is attached to both states of a small controller, so its list shows how the notices of the two
 * interleave. The world runs at 4 frames per second, which lets a test walk through a blend in a
 * few frames of 0.25 s.
 */
#include "engine/motion/Animator.h"
#include "engine/motion/StateMachineBehaviour.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{
using Ctl = AnimatorController;

// Writes each notice as "kind state layer".
class Recorder : public StateMachineBehaviour
{
  public:
    std::vector<std::string> lines;
    std::vector<StateInfo> infos;
    // Appends to both lists; a test that clears only the lines leaves infos counting from the
    // first notice.
    void Note(const char* kind, const StateInfo& i, int layer)
    {
        lines.push_back(std::string(kind) + " " + i.name + " " + std::to_string(layer));
        infos.push_back(i);
    }
    void OnStateEnter(Animator&, const StateInfo& i, int l) override { Note("enter", i, l); }
    void OnStateExit(Animator&, const StateInfo& i, int l) override { Note("exit", i, l); }
    void OnStateUpdate(Animator&, const StateInfo& i, int l) override { Note("update", i, l); }
    void OnStateMove(Animator&, const StateInfo& i, int l) override { Note("move", i, l); }
    void OnStateIK(Animator&, const StateInfo& i, int l) override { Note("ik", i, l); }
};

// "A" (1 s, speed parameter "pace") blends into "B" over 0.5 s at its end.
std::shared_ptr<Ctl> TwoStates(const std::shared_ptr<Recorder>& rec)
{
    auto c = std::make_shared<Ctl>();
    c->parameters.push_back({"pace", Ctl::ParameterType::Float, 2.f});
    Ctl::Layer layer;
    layer.name = "Base";
    Ctl::State a;
    a.name = "A";
    // The state has no clip, so this gives its length in seconds; at pace 2 it plays through in
    // 0.5 s, or two frames.
    a.emptyLength = 1.f;
    a.speedParameter = "pace";
    Ctl::Transition t;
    t.destination = "B";
    t.hasExitTime = true;
    t.exitTime = 1.f;
    t.duration = 0.5f;
    a.transitions.push_back(t);
    a.behaviours.push_back(rec);
    Ctl::State b;
    b.name = "B";
    // Long enough that B does not reach its end within a test.
    b.emptyLength = 10.f;
    b.behaviours.push_back(rec);
    layer.states = {a, b};
    c->layers.push_back(layer);
    return c;
}

struct StateScriptsTest : ::testing::Test
{
    engine::testing::World world{4};
    Animator* animator = nullptr;
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
    void SetUp() override
    {
        world.MakeScene();
        // Uses up the first frame, which covers no time, before the animator exists.
        world.Step();
        animator = SceneObject::Create("Animated")->AddComponent<Animator>();
        animator->SetController(TwoStates(rec));
    }
};
} // namespace

TEST_F(StateScriptsTest, EnterEachFrameAndExitFollowTheStatesThroughABlend)
{
    world.Step(); // first animator frame: A entered, 0.25 s x pace 2 played
    ASSERT_EQ(rec->lines, (std::vector<std::string>{"enter A 0", "update A 0", "move A 0", "ik A 0"}));
    EXPECT_EQ(rec->infos[0].fullPathHash, Animator::StringToHash("Base.A"));
    EXPECT_FLOAT_EQ(rec->infos[0].speedMultiplier, 2.f);
    // The state sets no speed of its own, so both fields show the value of "pace".
    EXPECT_FLOAT_EQ(rec->infos[0].speed, 2.f);
    rec->lines.clear();
    world.Step(); // A reaches its end: the blend into B starts, both are live
    EXPECT_EQ(rec->lines, (std::vector<std::string>{"update A 0", "move A 0", "ik A 0", "enter B 0",
                                                    "update B 0", "move B 0", "ik B 0"}));
    rec->lines.clear();
    // Two frames of 0.25 s cover the blend. A may still report before its single exit, but the
    // last notice must be B's.
    world.Step(2); // the 0.5 s blend ends: A leaves
    ASSERT_FALSE(rec->lines.empty());
    EXPECT_EQ(std::count(rec->lines.begin(), rec->lines.end(), "exit A 0"), 1);
    EXPECT_EQ(rec->lines.back(), "ik B 0");
    rec->lines.clear();
    world.Step();
    EXPECT_EQ(rec->lines, (std::vector<std::string>{"update B 0", "move B 0", "ik B 0"}));
}

TEST_F(StateScriptsTest, ANoticeThatSwapsTheControllerStopsTheRest)
{
    struct Swapper : StateMachineBehaviour
    {
        int calls = 0;
        void OnStateEnter(Animator& a, const StateInfo&, int) override
        {
            ++calls;
            a.SetController(nullptr);
        }
    };
    auto swapper = std::make_shared<Swapper>();
    // A copy, so the controller built in SetUp keeps its own behaviours. The swapper stands first
    // in the list, so rec would be told next if the notices went on.
    auto c = std::make_shared<Ctl>(*animator->Controller());
    c->layers[0].states[0].behaviours = {swapper, rec};
    animator->SetController(c);
    // The first frame enters A and drops the controller; the second runs without one and must add
    // no call.
    world.Step(2);
    EXPECT_EQ(swapper->calls, 1);
    EXPECT_TRUE(rec->lines.empty()) << "nothing runs on after the controller went";
}
