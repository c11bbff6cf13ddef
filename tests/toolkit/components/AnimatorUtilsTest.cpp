/*
 * Runs animator helpers in a small simulated world and checks them frame by frame. State tellers
 * attached to a controller pass notices on to listener components, and a clip teller does the same
 * for clip events. The wrapper drives an animator by state and parameter names, tweens a float
 * parameter and can play a clip directly as a tween. The last tests cover building curves from
 * flat number lists and waiting for groups of tweens. Expected values follow from the frame
 * length, so changing the world's rate would shift nearly all timed checks.
 */
#include "engine/content/TypeRegistry.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/components/AbstractAnimationStateTeller.h"
#include "toolkit/components/AnimUtils.h"
#include "toolkit/components/AnimationClipEventTeller.h"
#include "toolkit/components/AnimatorWrapper.h"
#include "toolkit/components/TweenUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace TamselExtra;

namespace
{
using Ctl = AnimatorController;

// Four frames a second: 0.25 s per frame.
struct AnimatorUtilsTest : ::testing::Test
{
    engine::testing::World world{4};
    SceneObject* go = nullptr;
    void SetUp() override
    {
        RegisterToolkitTypes();
        world.MakeScene();
        world.Step();
        go = SceneObject::Create("Animated");
    }
    void TearDown() override
    {
        // The receivers are remembered in static caches that outlive a test, so they are emptied
        // before the next one creates its own animators.
        AnimationStateEnterTeller::ClearCache();
        AnimationStateUpdateTeller::ClearCache();
    }
};

// "Idle" (tag "calm", 1 s) moves to "Run" on the trigger "go" with a 0.5 s blend; "speed" is a float.
std::shared_ptr<Ctl> Machine(std::vector<std::shared_ptr<StateMachineBehaviour>> idleScripts = {})
{
    auto c = std::make_shared<Ctl>();
    c->parameters = {{"go", Ctl::ParameterType::Trigger, 0.f}, {"speed", Ctl::ParameterType::Float, 3.f}};
    Ctl::Layer layer;
    Ctl::State idle;
    idle.name = "Idle";
    idle.tag = "calm";
    idle.behaviours = std::move(idleScripts);
    Ctl::Transition t;
    t.destination = "Run";
    t.conditions = {{"go", Ctl::ConditionMode::If, 0.f}};
    t.duration = 0.5f;
    // The transition has to be in place before the state is copied into the layer below; later
    // changes to the local idle would not reach the controller.
    idle.transitions = {t};
    Ctl::State run;
    run.name = "Run";
    run.tag = "busy";
    layer.states = {idle, run};
    c->layers.push_back(layer);
    return c;
}

// A clip moving x from 0 to 2 over its length (2 s).
std::shared_ptr<AnimationClip> Slide(bool loop)
{
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 2.f;
    clip->loop = loop;
    AnimationClip::Binding b;
    b.channel = AnimationClip::Channel::LocalPositionX;
    // Value equals time along this line, so x reads directly as the clip time in seconds: 0.5 s
    // in, x is 0.5.
    b.curve = AnimationCurve::Linear(0.f, 0.f, 2.f, 2.f);
    clip->bindings.push_back(b);
    return clip;
}

float X(SceneObject* o)
{
    return o->GetTransform()->LocalPosition().x;
}
} // namespace

TEST_F(AnimatorUtilsTest, TellersReachTheListenerOfTheirKindAndFindOneAddedLater)
{
    auto enter = std::make_shared<AnimationStateEnterTeller>();
    auto update = std::make_shared<AnimationStateUpdateTeller>();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(Machine({enter, update}));
    world.Step(); // Idle entered with nobody listening
    // Looking for a listener in vain must not be remembered for good, because the one added next
    // has to be found.
    EXPECT_EQ(AnimationStateUpdateTeller::GetReceiver(animator), nullptr);

    auto* updates = go->AddComponent<AnimationStateUpdateListener>();
    std::vector<std::string> heard;
    // Records state name, layer and whether the sender is this animator, so a notice from a wrong
    // source would show up in the text.
    updates->onEvent.Add(
        [&](Animator* a, const Animator::StateInfo& i, int layer)
        { heard.push_back(i.name + " " + std::to_string(layer) + (a == animator ? " own" : "")); });
    auto* enters = go->AddComponent<AnimationStateEnterListener>();
    int enterCount = 0;
    enters->onEvent.Add([&](Animator*, const Animator::StateInfo&, int) { ++enterCount; });
    // Two frames bring two update notices, while Idle is not entered again.
    world.Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"Idle 0 own", "Idle 0 own"})) << "found at the next notice";
    EXPECT_EQ(enterCount, 0) << "the enter notice came before the listener; updates are not enters";
    EXPECT_EQ(AnimationStateEnterTeller::GetReceiver(animator), enters);

    // A listener replaced by another is looked up again once the remembered one is gone.
    Object::DestroyImmediate(updates);
    // The remembered listener has been destroyed, so the cache entry must be seen as dead and the
    // search repeated. Its old callback stays at two entries, and the new one counts the single
    // frame that follows.
    auto* second = go->AddComponent<AnimationStateUpdateListener>();
    int secondCount = 0;
    second->onEvent.Add([&](Animator*, const Animator::StateInfo&, int) { ++secondCount; });
    world.Step();
    EXPECT_EQ(secondCount, 1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AnimatorUtilsTest, ClipEventsAreForwardedByKind)
{
    auto* teller = go->AddComponent<AnimationClipEventTeller>();
    std::vector<std::string> got;
    teller->onEvent.AddListener([&] { got.push_back("event"); });
    teller->onFloatEvent.AddListener([&](float f) { got.push_back("float " + std::to_string(f)); });
    teller->onIntEvent.AddListener([&](int i) { got.push_back("int " + std::to_string(i)); });
    teller->onStringEvent.AddListener([&](std::string s) { got.push_back("string " + s); });
    teller->onObjectEvent.AddListener([&](Object* o)
                                      { got.push_back(o == go ? "object own" : "object other"); });

    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.f;
    // Each event names the teller's method to call, and the type of its value matches that
    // method's parameter. The times all lie within the first 0.5 s, which the two frames below
    // cover.
    clip->events = {{0.1f, "OnEvent", Value()},
                    {0.2f, "OnFloat", Value(2.5f)},
                    {0.3f, "OnInt", Value(7)},
                    {0.4f, "OnString", Value("hi")}};
    auto c = std::make_shared<Ctl>();
    Ctl::Layer layer;
    Ctl::State s;
    s.name = "Play";
    s.clip = clip;
    layer.states = {s};
    c->layers = {layer};
    go->AddComponent<Animator>()->SetController(c);
    world.Step(2);
    // std::to_string prints a float with six decimals, hence "2.500000".
    EXPECT_EQ(got, (std::vector<std::string>{"event", "float 2.500000", "int 7", "string hi"}));
    // The clip carries no object event, so this method is called by name through the type
    // registry, with the object wrapped as a Value.
    const Value self = ValueTraits<Object*>::ToValue(go);
    EXPECT_TRUE(TypeRegistry::Invoke(*teller, "OnObject", &self));
    EXPECT_EQ(got.back(), "object own");
}

TEST_F(AnimatorUtilsTest, WrapperPlaysTriggersAndSetsByNameThroughItsHashCache)
{
    auto* animator = go->AddComponent<Animator>();
    // The animator is added before the wrapper, which is expected to find it on the same object
    // without being told.
    animator->SetController(Machine());
    auto* w = go->AddComponent<AnimatorWrapper>();
    EXPECT_EQ(w->animator.Get(), animator) << "the animator on the same object";
    EXPECT_EQ(w->GetHash("speed"), Animator::StringToHash("speed"));
    // The alias is planted with the hash of a different name; hashing "alias" afresh would give
    // another result, so this shows the dictionary is asked first.
    w->animHashDict["alias"] = Animator::StringToHash("Run");
    EXPECT_EQ(w->GetHash("alias"), Animator::StringToHash("Run")) << "a stored hash wins";
    world.Step();
    EXPECT_TRUE(w->IsAtState("Idle"));
    EXPECT_TRUE(w->IsAtState("calm", true));
    // With true as second argument the text is matched against the tag, and "Idle" is a name whose
    // tag is "calm".
    EXPECT_FALSE(w->IsAtState("Idle", true));
    w->SetFloat("speed", 5.f);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 5.f);
    w->SetTrigger("go");
    // One frame is 0.25 s of the 0.5 s blend, so Idle is still the current state and Run the
    // coming one. A second frame here would reach the end of the blend.
    world.Step();
    EXPECT_TRUE(w->IsBeforeState("Run")) << "blending towards Run";
    EXPECT_TRUE(w->IsBeforeState("busy", true));
    EXPECT_TRUE(w->IsAtState("Idle"));
    w->Play("Idle");
    // Play takes effect without a further frame and drops the blend towards Run.
    EXPECT_FALSE(w->IsBeforeState("Run"));

    // This object has no animator, so queries answer false, the tween is null and commands do
    // nothing.
    auto* bare = SceneObject::Create("Bare")->AddComponent<AnimatorWrapper>();
    EXPECT_FALSE(bare->IsAtState("Idle"));
    EXPECT_FALSE(bare->IsBeforeState("Idle"));
    EXPECT_EQ(bare->DoFloat("speed", 0.f, 1.f, 1.f), nullptr);
    bare->Play("Idle"); // nothing to drive: no error
    bare->SetTrigger("go");
    EXPECT_FALSE(world.Log().Contains(LogLevel::Error, "Animator"));
}

TEST_F(AnimatorUtilsTest, DoFloatTweensTheParameterFromItsValueOrAGivenStart)
{
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(Machine());
    auto* w = go->AddComponent<AnimatorWrapper>();
    // With no start given, the tween begins at the parameter's present value, the 3 set as default
    // by the controller.
    TweenPtr t = w->DoFloat("speed", std::nullopt, 7.f, 1.f);
    ASSERT_NE(t, nullptr);
    // A linear ease makes the midpoint easy to work out: after two of four frames, 3 + (7 - 3) *
    // 0.5 = 5.
    t->SetEase(Ease::Linear);
    EXPECT_EQ(t->Id(), TweenId(animator));
    world.Step(2);
    EXPECT_NEAR(animator->GetFloat("speed"), 5.f, 1e-4f) << "from the current 3, halfway to 7";
    world.Step(2);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 7.f);
    // The given start replaces the current 7: after one frame, 10 + (20 - 10) * 0.25 = 12.5.
    w->DoFloat("speed", 10.f, 20.f, 1.f)->SetEase(Ease::Linear);
    world.Step();
    EXPECT_NEAR(animator->GetFloat("speed"), 12.5f, 1e-4f);
    // The tween is only a quarter done, so it would still be running if the wrapper did not kill
    // it. Its id is the animator, which lives on.
    Object::DestroyImmediate(w);
    EXPECT_FALSE(Tweens::IsTweening(TweenId(animator))) << "the wrapper's end kills its tweens";
}

TEST_F(AnimatorUtilsTest, DirectPlayTimesLoopsAndReplaces)
{
    auto* w = go->AddComponent<AnimatorWrapper>();
    EXPECT_EQ(w->DirectPlay(nullptr), nullptr);
    AnimatorWrapper::DirectPlayParams fast;
    fast.speed = 2.f;
    TweenPtr play = w->DirectPlay(Slide(true), fast);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Id(), AnimatorWrapper::DirectPlayId(go));
    EXPECT_FLOAT_EQ(play->Duration(), 1.f) << "a 2 s clip at speed 2 passes every second";
    EXPECT_EQ(play->Loops(), -1) << "a looping clip plays forever";
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i)
    {
        world.Step();
        xs.push_back(X(go));
    }
    // Each frame advances the clip by 0.25 * 2 = 0.5 s. The fourth frame reaches the 2 s end,
    // which counts as the start of the next loop, so x is 0 there and not 2.
    const std::vector<float> expected = {0.5f, 1.f, 1.5f, 0.f, 0.5f, 1.f};
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-4f) << i;

    // A second play on the same object replaces the first.
    TweenPtr once = w->DirectPlay(Slide(false));
    EXPECT_FALSE(play->IsActive());
    EXPECT_EQ(once->Loops(), 1) << "a clip that does not loop plays once";
    // Plays share an id made from the object, so finding one tween under it proves the first play
    // is gone and not merely paused.
    EXPECT_EQ(Tweens::Find(AnimatorWrapper::DirectPlayId(go)).size(), 1u);
    // Nine frames are 2.25 s, past the 2 s clip, and x must hold its end value after the tween is
    // over.
    world.Step(9);
    EXPECT_FLOAT_EQ(X(go), 2.f);
    EXPECT_FALSE(once->IsActive());

    AnimatorWrapper::DirectPlayParams yoyo;
    // The override outranks the clip's own setting, which would play it once. The two passes take
    // 2 s each, eight frames forward and eight back.
    yoyo.overrideLoops = 2;
    yoyo.loopType = AnimatorWrapper::PlayLoopType::Yoyo;
    TweenPtr back = w->DirectPlay(Slide(false), yoyo);
    world.Step(8);
    EXPECT_NEAR(X(go), 2.f, 1e-4f) << "there";
    EXPECT_TRUE(back->IsActive());
    world.Step(8);
    EXPECT_NEAR(X(go), 0.f, 1e-4f) << "and back";
    EXPECT_FALSE(back->IsActive());

    AnimatorWrapper::DirectPlayParams stopped;
    // The duration is length divided by speed, so 0 has no usable result; the call returns null
    // and logs an error.
    stopped.speed = 0.f;
    EXPECT_EQ(w->DirectPlay(Slide(true), stopped), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "the speed must be above 0"));
}

TEST_F(AnimatorUtilsTest, DirectPlayAimsAtTheAnimatorsObjectAndStopsWithTheWrapper)
{
    SceneObject* model = SceneObject::Create("Model");
    auto* w = go->AddComponent<AnimatorWrapper>();
    // Replaces the wrapper's target by an animator on another object, and the curve must then move
    // that object while the wrapper's own stays at 0.
    w->animator = model->AddComponent<Animator>();
    TweenPtr play = w->DirectPlay(Slide(true));
    world.Step(2);
    EXPECT_NEAR(X(model), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(X(go), 0.f);
    // A looping play never ends by itself, so only the wrapper's destruction can have stopped it.
    Object::DestroyImmediate(w);
    EXPECT_FALSE(play->IsActive());
}

TEST_F(AnimatorUtilsTest, MakeCurveTakesWholeGroupsInItsThreeModes)
{
    using M = AnimUtils::MakeCurveMode;
    // Simple mode reads pairs of time and value.
    const std::vector<float> simple = {0, 0, 1, 1};
    AnimationCurve line = AnimUtils::MakeCurve(M::Simple, simple);
    ASSERT_EQ(line.KeyCount(), 2u);
    for (float t : {0.f, 0.25f, 0.5f, 0.9f})
        EXPECT_NEAR(line.Evaluate(t), t, 1e-5f) << "straight from (0, 0) to (1, 1) at " << t;

    // Groups of four hold time, value, in tangent and out tangent. Nine values make two keys, (0,
    // 1, 2, 3) and (1, 5, 6, 7), with 99 left over.
    const std::vector<float> nine = {0, 1, 2, 3, 1, 5, 6, 7, 99};
    AnimationCurve tangents = AnimUtils::MakeCurve(M::WithTangents, nine);
    ASSERT_EQ(tangents.KeyCount(), 2u) << "the ninth value is ignored";
    EXPECT_FLOAT_EQ(tangents.Keys()[0].inTangent, 2.f);
    EXPECT_FLOAT_EQ(tangents.Keys()[0].outTangent, 3.f);
    EXPECT_FLOAT_EQ(tangents.Keys()[1].value, 5.f);
    EXPECT_FLOAT_EQ(tangents.Keys()[1].outTangent, 7.f);

    // Groups of six add the in and out weights after the tangents. Thirteen values give two keys
    // and one leftover, the final 5.
    const std::vector<float> weighted = {0, 1, 2, 3, 0.4f, 0.6f, 2, 4, 0, 0, 0.1f, 0.2f, 5};
    AnimationCurve w = AnimUtils::MakeCurve(M::WithWeights, weighted);
    ASSERT_EQ(w.KeyCount(), 2u);
    EXPECT_FLOAT_EQ(w.Keys()[0].inWeight, 0.4f);
    EXPECT_FLOAT_EQ(w.Keys()[1].outWeight, 0.2f);
    EXPECT_FLOAT_EQ(w.Keys()[1].time, 2.f);
    // A single value does not fill a group, so the curve has no keys at all.
    EXPECT_EQ(AnimUtils::MakeCurve(M::Simple, std::vector<float>{1}).KeyCount(), 0u);
}

TEST_F(AnimatorUtilsTest, TweensWaitCallsBackInTheFirstPassThatFindsTheListEmpty)
{
    // The listener serves only as a component for the waiting routine to run on; its event plays
    // no part.
    auto* host = go->AddComponent<AnimationStateEnterListener>();
    int calls = 0;
    TweenUtils::TweensWait(
        host, [&] { ++calls; }, TweenUtils::TweenList{});
    EXPECT_EQ(calls, 1) << "an empty list is found empty in the routine's first pass, at once";
    TweenUtils::TweensWait(
        host, [&] { ++calls; }, std::nullopt);
    EXPECT_EQ(calls, 2) << "no list: at once";
    TweenUtils::TweensWait(host, nullptr, std::nullopt); // nothing to call: nothing happens

    // Four frames of 0.25 s complete this tween. The variable must outlive it, since getter and
    // setter hold it by reference.
    float v = 0.f;
    TweenPtr second = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
    // The null entry must be dropped like a finished tween, or the list would never become empty
    // and the third call would not come.
    TweenUtils::TweensWait(
        host, [&] { ++calls; }, TweenUtils::TweenList{second, nullptr});
    world.Step(4); // the tween completes in the fourth frame's tween stage, after the routine's pass
    EXPECT_TRUE(second->IsComplete());
    EXPECT_EQ(calls, 2);
    world.Step(); // dropped in this pass, the list is found empty in the next
    EXPECT_EQ(calls, 2);
    world.Step();
    EXPECT_EQ(calls, 3);
}

TEST_F(AnimatorUtilsTest, SeriesTweensWaitRunsGroupsOneAfterAnother)
{
    auto* host = go->AddComponent<AnimationStateEnterListener>();
    std::vector<std::string> log;
    float a = 0.f, b = 0.f;
    std::vector<TweenUtils::TweensFunc> funcs;
    funcs.push_back(
        [&]
        {
            log.push_back("first 0");
            return TweenUtils::TweenList{Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.f, 0.5f)};
        });
    // A null function is passed over, and the series goes on with the next entry.
    funcs.push_back(nullptr);
    // A group that returns no list gives nothing to wait for, but the function itself still runs,
    // as its log entry shows.
    funcs.push_back(
        [&]() -> std::optional<TweenUtils::TweenList>
        {
            log.push_back("none");
            return std::nullopt;
        });
    funcs.push_back(
        [&]
        {
            // The exact comparison works because a completed tween writes its end value; any
            // smaller value means the group started too soon.
            log.push_back(a == 1.f ? "second after first" : "second too early");
            return TweenUtils::TweenList{Tweens::To([&] { return b; }, [&](float x) { b = x; }, 1.f, 0.5f)};
        });
    TweenUtils::SeriesTweensWait(
        host, [&] { log.push_back(b == 1.f ? "done" : "done too early"); }, funcs);
    // The two tweens need two frames each, and the rest of the ten leave room for the passes that
    // notice each finished group.
    world.Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"first 0", "none", "second after first", "done"}));
}
