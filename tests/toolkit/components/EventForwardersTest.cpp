/*
 * Checks components that turn engine callbacks about contacts, clip events, pointer input and
 * particle systems into events that listeners can subscribe to. Each test builds a small scene,
 * attaches its listeners, runs a number of frames and then compares what was recorded, in call
 * order, with the expected sequence. The step counts and durations are chosen so that an event
 * falls clearly inside or outside the frames being run. Physics state is global, so the shared
 * fixture resets it before and after each test.
 */
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/testing/World.h"
#include "engine/ui/UiFixture.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/components/EventCatcherAnimation.h"
#include "toolkit/components/EventCatcherCollision.h"
#include "toolkit/components/EventCatcherCollision2D.h"
#include "toolkit/components/EventCatcherPointer.h"
#include "toolkit/components/EventCatcherTrigger.h"
#include "toolkit/components/EventCatcherTrigger2D.h"
#include "toolkit/components/MultipleParticlesListener.h"
#include "toolkit/components/ParticlesWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::Vector3;
using namespace TamselExtra;

namespace
{
// 50 frames a second: one physics step per frame.
struct ForwarderTest : ::testing::Test
{
    engine::testing::World world{50};
    // Every recorder of a test appends here, so the list also shows the order between different
    // events and, by absence, that an event stayed silent.
    std::vector<std::string> log;
    void SetUp() override
    {
        // The reset comes before the scene is made, so no collider from an earlier test can touch
        // this one's.
        engine::Physics::Reset();
        world.MakeScene();
        world.Step(); // the first frame covers no time, so no physics step
    }
    void TearDown() override { engine::Physics::Reset(); }

    // The listener takes any arguments and drops them, so one helper serves events of different
    // signatures. It keeps its own copy of the name but points at the fixture, so the event must
    // not fire after the fixture is gone.
    template <typename E> void Record(E& event, std::string name)
    {
        event.AddListener([this, name](auto&&...) { log.push_back(name); });
    }
};

// Collapses runs of one line into "line xN".
std::vector<std::string> Runs(const std::vector<std::string>& lines)
{
    // For example enter, stay, stay, exit becomes "enter", "stay x2", "exit". A line that occurs
    // once in a row keeps its plain name without a count.
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size();)
    {
        // Starting at i makes the inner loop advance at least once, so the outer loop always moves
        // on.
        size_t j = i;
        while (j < lines.size() && lines[j] == lines[i])
            ++j;
        out.push_back(j - i > 1 ? lines[i] + " x" + std::to_string(j - i) : lines[i]);
        i = j;
    }
    return out;
}
} // namespace

TEST_F(ForwarderTest, CollisionAndTriggerCatchersReRaiseDrivenContacts)
{
    SceneObject* floor = SceneObject::Create("Floor");
    // One unit thick and centred at -0.5, the floor has its top at y = 0. The ball of radius 0.5
    // starts at 0.6, so it falls 0.1 before it touches and the enter comes from a real contact.
    floor->GetTransform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
    auto* catcher = floor->AddComponent<EventCatcherCollision>();
    const engine::Collider* hitBy = nullptr;
    catcher->onCollisionEnter.AddListener([&](const engine::Collision& c) { hitBy = c.collider; });
    Record(catcher->onCollisionEnter, "enter");
    Record(catcher->onCollisionStay, "stay");
    Record(catcher->onCollisionExit, "exit");

    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform()->SetPosition({0, 0.6f, 0});
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    ball->AddComponent<engine::Rigidbody>();
    world.Step(12);
    // Moving the ball far above the floor breaks the contact, which is what produces the exit.
    ball->GetTransform()->SetPosition({0, 5, 0});
    world.Step(2);
    const auto runs = Runs(log);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], "enter");
    // Only the prefix is compared, since the number of resting frames depends on how the fall is
    // simulated.
    EXPECT_EQ(runs[1].rfind("stay", 0), 0u);
    EXPECT_EQ(runs[2], "exit");
    // The catcher sits on the floor, so the collision it passes on names the other party, the
    // ball's collider.
    EXPECT_EQ(hitBy, sphere);

    // A trigger zone the ball flies through.
    log.clear();
    SceneObject* zone = SceneObject::Create("Zone");
    zone->GetTransform()->SetPosition({0, 10, 0});
    auto* zoneBox = zone->AddComponent<engine::BoxCollider>();
    // Centred at 10 and 0.5 high, the zone spans y 9.75 to 10.25.
    zoneBox->SetSize({2, 0.5f, 2});
    zoneBox->SetIsTrigger(true);
    auto* trigger = zone->AddComponent<EventCatcherTrigger>();
    const engine::Collider* other = nullptr;
    trigger->onTriggerEnter.AddListener([&](engine::Collider* c) { other = c; });
    Record(trigger->onTriggerEnter, "tenter");
    Record(trigger->onTriggerStay, "tstay");
    Record(trigger->onTriggerExit, "texit");
    auto* body = ball->GetComponent<engine::Rigidbody>();
    // Without gravity the ball keeps a constant 5 units a second, so its way through the zone can
    // be worked out.
    body->SetUseGravity(false);
    ball->GetTransform()->SetPosition({0, 11, 0});
    body->SetVelocity({0, -5, 0});
    // The ball moves 0.1 a step from 11. Its lower edge reaches 10.25 after 0.05 s and its upper
    // edge leaves 9.75 after 0.35 s, so 20 steps, or 0.4 s, cover the whole passage.
    world.Step(20);
    const auto triggerRuns = Runs(log);
    ASSERT_EQ(triggerRuns.size(), 3u);
    EXPECT_EQ(triggerRuns[0], "tenter");
    // The "x" in the prefix demands at least two stay frames.
    EXPECT_EQ(triggerRuns[1].rfind("tstay x", 0), 0u);
    EXPECT_EQ(triggerRuns[2], "texit");
    EXPECT_EQ(other, sphere);
}

TEST_F(ForwarderTest, TwoDimensionalCatchersReRaiseOverlaps)
{
    SceneObject* a = SceneObject::Create("a");
    // Neither box gets a rigid body: here the overlap alone is enough to raise the notices.
    a->AddComponent<engine::BoxCollider2D>();
    auto* collisions = a->AddComponent<EventCatcherCollision2D>();
    Record(collisions->onCollisionEnter2D, "enter");
    Record(collisions->onCollisionStay2D, "stay");
    Record(collisions->onCollisionExit2D, "exit");
    const SceneObject* seen = nullptr;
    collisions->onCollisionEnter2D.AddListener([&](const engine::Collision2D& c) { seen = c.sceneObject; });

    SceneObject* b = SceneObject::Create("b");
    b->GetTransform()->SetPosition({0.5f, 0, 0});
    b->AddComponent<engine::BoxCollider2D>();
    // The first step raises the enter and the other two a stay each. Moving b away then gives the
    // exit on the next step.
    world.Step(3);
    b->GetTransform()->SetPosition({5, 0, 0});
    world.Step();
    EXPECT_EQ(Runs(log), (std::vector<std::string>{"enter", "stay x2", "exit"}));
    EXPECT_EQ(seen, b);

    log.clear();
    // Created at the origin, t overlaps a there, while b is already 5 units away and takes no
    // part.
    SceneObject* t = SceneObject::Create("t");
    auto* box = t->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    auto* triggers = t->AddComponent<EventCatcherTrigger2D>();
    Record(triggers->onTriggerEnter2D, "tenter");
    Record(triggers->onTriggerStay2D, "tstay");
    Record(triggers->onTriggerExit2D, "texit");
    engine::Collider2D* other = nullptr;
    triggers->onTriggerEnter2D.AddListener([&](engine::Collider2D* c) { other = c; });
    // One step for the enter and one for the single stay, which is why the expected line carries
    // no count.
    world.Step(2);
    t->GetTransform()->SetPosition({0, 50, 0});
    world.Step();
    // The solid box a meets the trigger: a trigger pair for both sides, no solid notice.
    EXPECT_EQ(Runs(log), (std::vector<std::string>{"tenter", "tstay", "texit"}));
    EXPECT_EQ(other, a->GetComponent<engine::BoxCollider2D>());
}

TEST_F(ForwarderTest, AnimationCatcherReRaisesClipEvents)
{
    engine::RegisterEngineTypes();
    RegisterToolkitTypes();
    SceneObject* go = SceneObject::Create("animated");
    auto* catcher = go->AddComponent<EventCatcherAnimation>();
    std::vector<std::string> got;
    catcher->stringEvents.AddListener([&](const std::string& s) { got.push_back("s:" + s); });
    catcher->floatEvents.AddListener([&](float f) { got.push_back("f:" + std::to_string(f)); });
    catcher->stringFloatEvents.AddListener(
        [&](const engine::AnimationClip::TextAndNumber& a)
        { got.push_back("sf:" + a.stringParameter + "," + std::to_string(a.floatParameter)); });

    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "events";
    clip->length = 1.f;
    // An event holds its time, the name of the handler and the argument. The handlers are matched
    // by that name, so renaming one on the catcher would silence its events.
    clip->events.push_back({0.1f, "AnimEventString", engine::Value("hello")});
    clip->events.push_back({0.2f, "AnimEventFloat", engine::Value(1.5)});
    // The keys must match the field names of the structure the listener receives, stringParameter
    // and floatParameter.
    engine::Value::Record both{{"stringParameter", engine::Value("jump")},
                               {"floatParameter", engine::Value(3.0)}};
    clip->events.push_back({0.3f, "AnimEventStringFloat", engine::Value(both)});
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorController::Layer layer;
    engine::AnimatorController::State state;
    state.name = "events";
    state.clip = clip;
    // State and layer are copied when they are added, so each has to be complete before it goes
    // into its container.
    layer.states = {state};
    layer.defaultState = "events";
    controller->layers.push_back(layer);
    go->AddComponent<engine::Animator>()->SetController(controller);
    // 25 frames are 0.5 s: past the last event at 0.3 s but short of the clip's 1 s, so no event
    // can come round a second time.
    world.Step(25);
    // std::to_string prints six decimals, hence 1.500000 for 1.5.
    EXPECT_EQ(got, (std::vector<std::string>{"s:hello", "f:1.500000", "sf:jump,3.000000"}));
}

namespace
{
struct PointerCatcherTest : uitest::UiFixture
{
};
} // namespace

TEST_F(PointerCatcherTest, PointerCatcherReRaisesScriptedPointerInput)
{
    engine::Canvas* canvas = MakeCanvas();
    // 200 by 200 about the centre, so the target covers x 170 to 370 and y 380 to 580 on the
    // screen, and a tap at (10, 10) misses it.
    engine::RectTransform* rt = MakeRect(canvas->GetTransform(), "target", {0, 0}, {200, 200});
    rt->GetSceneObject()->AddComponent<engine::UiImage>();
    auto* catcher = rt->GetSceneObject()->AddComponent<EventCatcherPointer>();
    std::vector<std::string> log;
    const auto rec = [&](EventCatcherPointer::PointerEvent& e, const char* name)
    { e.AddListener([&log, name](engine::PointerEventData&) { log.push_back(name); }); };
    rec(catcher->pointerEnter, "enter");
    rec(catcher->pointerDown, "down");
    rec(catcher->pointerClick, "click");
    rec(catcher->pointerUp, "up");
    rec(catcher->pointerExit, "exit");
    world.Step();
    Tap(270, 480); // the screen's centre
    // The click follows the up, and the exit comes last, as part of the same tap. The listeners
    // were added in another order, so the sequence is that of the input.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    log.clear();
    Tap(10, 10); // outside
    EXPECT_TRUE(log.empty());
}

namespace
{
// Makes a system that stays idle until a test gives it bursts or emits by hand. A play lasts 0.2 s
// and a particle 0.3 s, so a burst at time zero has died out after 0.3 s.
engine::ParticleSystem* System(const char* name, engine::Transform* parent = nullptr)
{
    SceneObject* go = parent ? SceneObject::Create(name, parent) : SceneObject::Create(name);
    // Remembered so that the object gets back its own active flag instead of being switched on
    // regardless.
    const bool active = go->ActiveSelf();
    go->SetActive(false); // the settings below come before the system is enabled
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.2f;
    ps->startLifetime = 0.3f;
    ps->rateOverTime = 0.f;
    go->SetActive(active);
    return ps;
}
} // namespace

TEST_F(ForwarderTest, ParticlesWrapperCompletionStopAndAutoEvents)
{
    engine::ParticleSystem* ps = System("fx");
    engine::ParticleSystem* child = System("child", ps->GetTransform());
    // Outliving the parent's particles by 0.7 s pulls the stop and the completion apart, so the
    // test can see them separately.
    child->startLifetime = 1.f;
    SceneObject* host = SceneObject::Create("host");
    host->SetActive(false);
    auto* wrapper = host->AddComponent<ParticlesWrapper>();
    wrapper->ps = ps;
    Record(wrapper->onComplete, "complete");
    Record(wrapper->onStop, "stop");
    host->SetActive(true);
    world.Step(3);
    EXPECT_TRUE(log.empty()); // autoEvents off: nothing by itself

    wrapper->autoEvents = true;
    ps->bursts = {{0.f, 5}};
    child->bursts = {{0.f, 5}};
    wrapper->Play();
    child->Play();
    // The host is switched off and on once autoEvents is set and both systems play, so the wrapper
    // is enabled afresh and finds them running.
    host->SetActive(false);
    host->SetActive(true);
    engine::ParticleSystem* reported = nullptr;
    wrapper->OnComplete([&](engine::ParticleSystem* p) { reported = p; });
    // By 0.5 s the parent is past its 0.2 s of emission and its particles are dead, but the
    // child's live until 1 s. So the stop has come and the completion has not.
    world.StepSeconds(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"stop"}); // the child keeps it alive
    // 1.2 s in total, beyond the child's last particle.
    world.StepSeconds(0.7f);
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "complete"}));
    // The callback gets the wrapped system, although the child was the last to finish.
    EXPECT_EQ(reported, ps);
}

TEST_F(ForwarderTest, ParticlesWrapperReportsOnlyTheNewestBirthOfAFrame)
{
    engine::ParticleSystem* ps = System("fx");
    // Looping with a rate of zero keeps the system emitting in name while no particle is born by
    // itself, so each birth below comes from an Emit call.
    ps->looping = true;
    ps->duration = 10.f;
    ps->startLifetime = 5.f;
    auto* wrapper = SceneObject::Create("host")->AddComponent<ParticlesWrapper>();
    wrapper->ps = ps;
    std::vector<float> births; // the reported particle's x tells which one it was
    wrapper->OnEmit([&](engine::ParticleSystem*, const engine::Particle& p)
                    { births.push_back(p.position.x); });
    world.Step(5);
    EXPECT_TRUE(births.empty()); // never emitting: waits, reports nothing

    ps->Play();
    world.Step(2);
    EXPECT_TRUE(births.empty());
    // The system is moved before each emission, so the particle's x tells the births apart: about
    // 1 for the burst, about 2 for the single one.
    ps->GetTransform()->SetPosition({1, 0, 0});
    ps->Emit(3); // a burst of three in one frame
    world.Step(2);
    // Three births in one frame give one report, not three.
    ASSERT_EQ(births.size(), 1u);
    EXPECT_NEAR(births[0], 1.f, 0.1f); // it moved for its first frame
    ps->GetTransform()->SetPosition({2, 0, 0});
    ps->Emit(1);
    world.Step(2);
    ASSERT_EQ(births.size(), 2u);
    EXPECT_NEAR(births[1], 2.f, 0.1f);

    // Once it stops emitting the routine ends: later births are not reported.
    ps->Stop();
    // This frame lets the routine notice the stop. If Play followed at once, it might never see
    // the system idle.
    world.Step();
    ps->Play();
    ps->Emit(1);
    world.Step(3);
    // Still two, although a third particle was born. Before the first emission the routine waits,
    // but after a stop it does not resume.
    EXPECT_EQ(births.size(), 2u);
}

TEST_F(ForwarderTest, MultipleParticlesListenerSearchGroupsAndEmptyList)
{
    // A root system with two child systems, and two sibling systems under a plain object.
    SceneObject* root = SceneObject::Create("listener");
    root->SetActive(false);
    engine::ParticleSystem* top = System("top", root->GetTransform());
    System("c1", top->GetTransform());
    System("c2", top->GetTransform());
    SceneObject* plain = SceneObject::Create("plain", root->GetTransform());
    engine::ParticleSystem* s1 = System("s1", plain->GetTransform());
    engine::ParticleSystem* s2 = System("s2", plain->GetTransform());
    auto* listener = root->AddComponent<MultipleParticlesListener>();
    listener->AutoSearch();
    // c1 and c2 are left out because top, a system itself, is above them. s1 and s2 count as roots
    // since their parent carries no system.
    ASSERT_EQ(listener->particles.size(), 3u);
    EXPECT_EQ(listener->particles[0].Get(), top);
    EXPECT_EQ(listener->particles[1].Get(), s1);
    EXPECT_EQ(listener->particles[2].Get(), s2);
    listener->autoSearchOnlyRoots = false;
    listener->AutoSearch();
    // Five and not eight: a search replaces the list instead of adding to it.
    EXPECT_EQ(listener->particles.size(), 5u);

    // Per system: one completion and one stop each, with the system.
    listener->autoSearchOnlyRoots = true;
    listener->autoSearchOnEnable = true;
    std::vector<std::string> got;
    // A missing system is recorded as "-", which the grouped case below relies on.
    listener->onComplete.AddListener(
        [&](engine::ParticleSystem* p)
        { got.push_back("complete " + (p ? p->GetSceneObject()->Name() : "-")); });
    listener->onStop.AddListener([&](engine::ParticleSystem* p)
                                 { got.push_back("stop " + (p ? p->GetSceneObject()->Name() : "-")); });
    // Only s1 gets particles, so top and s2 have nothing to wait for when the listener is enabled.
    s1->bursts = {{0.f, 2}};
    s1->Play();
    root->SetActive(true);
    EXPECT_TRUE(listener->autoSearched);
    world.Step();
    // The two idle systems answer at once; s1 once its burst has died out.
    EXPECT_EQ(got, (std::vector<std::string>{"complete top", "stop top", "complete s2", "stop s2"}));
    world.StepSeconds(0.6f);
    ASSERT_EQ(got.size(), 6u);
    // The order of the last two events is not part of the check, so they are sorted before
    // comparing. The first four keep their order.
    std::sort(got.begin() + 4, got.end());
    EXPECT_EQ(got[4], "complete s1");
    EXPECT_EQ(got[5], "stop s1");

    // Grouped: once for the whole set, with no system.
    got.clear();
    listener->grouped = true;
    s2->bursts = {{0.f, 2}};
    s2->Play();
    // Disabling and enabling starts the waits anew, now with grouped set and s2 playing.
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    world.Step();
    // top and s1 are idle by now, yet nothing is reported: one running system holds back the whole
    // group.
    EXPECT_TRUE(got.empty()); // s2 still runs
    world.StepSeconds(0.6f);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"complete -", "stop -"}));

    // An empty list starts no wait.
    got.clear();
    auto* empty = SceneObject::Create("empty")->AddComponent<MultipleParticlesListener>();
    empty->onComplete.AddListener([&](engine::ParticleSystem*) { got.push_back("x"); });
    // The component was added to an active object, before its listener existed. Enabling it again
    // makes sure that a wrongly started wait would be recorded.
    empty->SetEnabled(false);
    empty->SetEnabled(true);
    world.Step(2);
    EXPECT_TRUE(got.empty());
}
