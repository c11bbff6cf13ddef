/*
 * Pins down the order in which components receive their callbacks, from creation through the
 * frames to destruction. Recorder components append "name:event" to one shared list; a test acts,
 * steps the world and compares what Take returns with the exact sequence. Creation and enabling
 * happen inside the call that causes them, while start, physics, update and late calls need a
 * frame. Frame times matter: the first frame covers no time and later ones 1/60 s, so physics
 * first runs in the third.
 */
#include "engine/frame/Engine.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::Calls;
using testsupport::Recorder;
using Strings = std::vector<std::string>;

namespace
{
struct LifecycleTest : ::testing::Test
{
    engine::testing::World world;
    // The list is shared by all tests in the process, so entries left by an earlier one are
    // dropped.
    void SetUp() override { Calls().clear(); }
    // Returns the calls since the last Take and empties the list, so each comparison covers just
    // the step before it.
    Strings Take()
    {
        Strings out = Calls();
        Calls().clear();
        return out;
    }
};
} // namespace

TEST_F(LifecycleTest, FirstFramesRunCallbacksInDocumentedOrder)
{
    world.MakeScene();
    auto* a = SceneObject::Create("A");
    a->AddComponent<Recorder>("a");
    auto* b = SceneObject::Create("B");
    // Clearing the hook does not stop the recording: "b:physics" is still expected below.
    b->AddComponent<Recorder>("b")->onPhysics = nullptr;
    EXPECT_EQ(Take(), (Strings{"a:create", "a:enable", "b:create", "b:enable"}));

    world.Step(); // the first frame covers no time: no physics step
    EXPECT_EQ(Take(), (Strings{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));

    world.Step(); // 1/60 s: no fixed step of 0.02 s yet
    EXPECT_EQ(Take(), (Strings{"a:update", "b:update", "a:late", "b:late"}));
    world.Step(); // 2/60 s: one physics step is due
    EXPECT_EQ(Take(), (Strings{"a:physics", "b:physics", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, ComponentsAddedInsideCallbacksStartBeforeTheirFirstUpdate)
{
    world.MakeScene();
    auto* host = SceneObject::Create("Host");
    auto* r = host->AddComponent<Recorder>("host");
    // Leaves out the per-frame entries of this component, though its start is still recorded,
    // which keeps the lists below short.
    r->recordFrames = false;
    int frame = 0;
    // Hooks can be set after AddComponent because start and update wait for the first frame. The
    // counter is captured by reference and has to outlive the steps.
    r->onUpdate = [&](Recorder& self)
    {
        if (++frame == 2)
            self.GetSceneObject()->AddComponent<Recorder>("late-added")->recordFrames = true;
    };
    r->onStart = [](Recorder& self)
    {
        // Added during the first-frame pass that precedes the per-frame pass: starts this frame.
        self.GetSceneObject()->AddComponent<Recorder>("early")->recordFrames = false;
    };
    world.Step();
    EXPECT_EQ(Take(), (Strings{"host:create", "host:enable", "host:start", "early:create", "early:enable",
                               "early:start"}));
    world.Step(); // added during the per-frame pass: its first frame is the next one
    EXPECT_EQ(Take(), (Strings{"late-added:create", "late-added:enable"}));
    world.Step(); // frame 3 holds a physics step (2/60 s >= 0.02 s)
    EXPECT_EQ(Take(),
              (Strings{"late-added:start", "late-added:physics", "late-added:update", "late-added:late"}));
}

TEST_F(LifecycleTest, ActivationWalksParentsBeforeChildrenAndStopsRoutinesOnDeactivation)
{
    world.MakeScene();
    auto* parent = SceneObject::Create("P");
    auto* child = SceneObject::Create("C", parent->GetTransform());
    // Switched off before it gets its component, so even the create callback has to wait for
    // activation.
    child->SetActive(false);
    parent->AddComponent<Recorder>("p")->recordFrames = false;
    child->AddComponent<Recorder>("c")->recordFrames = false;
    EXPECT_EQ(Take(), (Strings{"p:create", "p:enable"})); // the inactive child waits

    child->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"c:create", "c:enable"}));
    // The parent's state reaches the child, which is disabled although its own flag stays on, as
    // the two checks below show.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Strings{"p:disable", "c:disable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    // Creation happens once, so coming back brings only the enable calls, parent first.
    EXPECT_EQ(Take(), (Strings{"p:enable", "c:enable"}));
}

TEST_F(LifecycleTest, ObjectActivatedInsideACallbackGetsItsCallbacksAtOnce)
{
    world.MakeScene();
    auto* sleeper = SceneObject::Create("S");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("s")->recordFrames = false;
    auto* waker = SceneObject::Create("W")->AddComponent<Recorder>("w");
    waker->recordFrames = false;
    waker->onStart = [sleeper](Recorder&) { sleeper->SetActive(true); };
    // Discards the creation calls of the waker, leaving those caused by the frame.
    Take();
    world.Step();
    // Activated during the first-frame pass of this frame: created at once and started in step 5.
    EXPECT_EQ(Take(), (Strings{"w:start", "s:create", "s:enable", "s:start"}));
}

TEST_F(LifecycleTest, DisableEnableCyclesStopAndResumePerFrameCalls)
{
    world.MakeScene();
    auto* r = SceneObject::Create("X")->AddComponent<Recorder>("x");
    world.Step();
    Take();
    r->SetEnabled(false);
    r->SetEnabled(false); // no second disable
    // The second frame passes while the component is off and leaves no entry.
    world.Step();
    r->SetEnabled(true);
    world.Step();
    // Start is not repeated after enabling. Physics shows up because the two frames after the
    // first add up to 2/60 s, more than the fixed 0.02 s.
    EXPECT_EQ(Take(), (Strings{"x:disable", "x:enable", "x:physics", "x:update", "x:late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadAsMissing)
{
    world.MakeScene();
    auto* parent = SceneObject::Create("P");
    auto* child = SceneObject::Create("C", parent->GetTransform());
    parent->AddComponent<Recorder>("p")->recordFrames = false;
    Recorder* c = child->AddComponent<Recorder>("c");
    c->recordFrames = false;
    Ref<SceneObject> childRef(child);
    Ref<Recorder> recRef(c);
    world.Step();
    Take();

    // Destroying the parent takes the child with it, but no callback runs inside this call.
    Object::Destroy(parent);
    EXPECT_TRUE(childRef); // still there until the end of the frame
    EXPECT_EQ(Take(), Strings{});
    world.Step();
    // Both components are disabled before either is destroyed, and the parent comes first in each
    // round.
    EXPECT_EQ(Take(), (Strings{"p:disable", "c:disable", "p:destroy", "c:destroy"}));
    // The raw pointers must not be followed any more; the references can still be asked and answer
    // as empty.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.Get(), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene()->RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentAloneKeepsItsObject)
{
    world.MakeScene();
    auto* o = SceneObject::Create("O");
    Recorder* r = o->AddComponent<Recorder>("r");
    r->recordFrames = false;
    world.Step();
    Take();
    Object::Destroy(r);
    world.Step();
    EXPECT_EQ(Take(), (Strings{"r:disable", "r:destroy"}));
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(IsAlive(o));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForScaledTime)
{
    world.MakeScene();
    auto* o = SceneObject::Create("O");
    Ref<SceneObject> ref(o);
    // Uses up the first frame, which covers no time, so that the count below starts with full
    // frames.
    world.Step();
    Object::Destroy(o, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, short of the delay; the thirtieth reaches 0.5 s.
    world.Step(29);
    EXPECT_TRUE(ref);
    world.Step();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionsInCallbacksAreLoggedAndTheFrameGoesOn)
{
    world.MakeScene();
    auto* a = SceneObject::Create("Faulty")->AddComponent<Recorder>("a");
    a->recordFrames = false;
    a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    SceneObject::Create("B")->AddComponent<Recorder>("b");
    world.Step();
    // The logged text names the callback, the object and the exception's message.
    EXPECT_TRUE(world.Log().Contains(LogLevel::Exception, "OnUpdate of Faulty: boom"));
    Strings calls = Take();
    // B comes after the faulty component, so its update proves that the exception did not end the
    // pass.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b:update"), calls.end());
}

TEST_F(LifecycleTest, PauseAndFocusReachEveryActiveComponent)
{
    world.MakeScene();
    SceneObject::Create("A")->AddComponent<Recorder>("a")->recordFrames = false;
    auto* off = SceneObject::Create("Off");
    off->AddComponent<Recorder>("off");
    // Its component has already been created and enabled by now, which is why it still receives a
    // destroy at shutdown.
    off->SetActive(false);
    Take();
    Engine::SetPaused(true);
    Engine::SetFocused(false);
    EXPECT_EQ(Take(), (Strings{"a:pause", "a:blur"}));
    Engine::Shutdown();
    // Shutdown sends another pause, although the engine is paused already. The inactive component
    // gets neither pause nor disable, only its destroy.
    EXPECT_EQ(Take(), (Strings{"a:pause", "a:disable", "a:destroy", "off:destroy"}));
}
