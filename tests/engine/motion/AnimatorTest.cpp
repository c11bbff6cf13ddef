/*
 * Runs an Animator on controllers built in code and checks the states it enters, the values its
 * clips write and the events it sends. The fixture supplies a world at 60 frames per second and an
 * object with one child. Each test then assigns a controller and steps frames, so the expected
 * values follow from frame counts. Receiver components record the events they are sent for the
 * checks.
 */
#include "engine/motion/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/TypeRegistry.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace
{

// Receives animation events by name through the type registry.
class EventReceiver : public Component
{
  public:
    void OnHit() { hitFrames.push_back(Time::FrameCount()); }
    void OnValue(float v) { values.push_back(v); }
    static void RegisterFields(TypeBuilder<EventReceiver>& t)
    {
        // Events find their method by this string, so it must match the name given in the clip.
        t.Method("OnHit", &EventReceiver::OnHit);
        t.Method("OnValue", &EventReceiver::OnValue);
    }
    std::vector<int64_t> hitFrames;
    std::vector<float> values;
};

using Ctl = AnimatorController;

// Builds a clipless "default" state and a one-second "show" state. The trigger leads from the
// first to the second; reaching the end of the clip leads back without any condition.
std::shared_ptr<Ctl> SplashController()
{
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "show";
    clip->length = 1.f;
    AnimationClip::Binding x;
    x.channel = AnimationClip::Channel::LocalPositionX;
    x.curve = AnimationCurve::Linear(0.f, 0.f, 1.f, 10.f);
    clip->bindings.push_back(x);
    AnimationClip::Binding active;
    // The path names a child of the animated object; the binding above leaves it unset and so
    // moves the object itself.
    active.path = "Child";
    active.channel = AnimationClip::Channel::Active;
    active.curve = AnimationCurve::Constant(0.f, 1.f, 0.f);
    clip->bindings.push_back(active);

    auto c = std::make_shared<Ctl>();
    c->name = "Splash";
    c->parameters.push_back({"show", Ctl::ParameterType::Trigger, 0.f});
    Ctl::Layer layer;
    Ctl::State idle;
    idle.name = "default";
    Ctl::Transition toShow;
    toShow.destination = "show";
    toShow.conditions.push_back({"show", Ctl::ConditionMode::If, 0.f});
    idle.transitions.push_back(toShow);
    Ctl::State show;
    show.name = "show";
    show.clip = clip;
    Ctl::Transition back;
    back.destination = "default";
    back.hasExitTime = true;
    back.exitTime = 1.f;
    show.transitions.push_back(back);
    layer.states = {idle, show};
    layer.defaultState = "default";
    c->layers.push_back(layer);
    return c;
}

class AnimatorTest : public ::testing::Test
{
  protected:
    AnimatorTest()
    {
        TypeRegistry::Register<EventReceiver>("EventReceiver");
        world.MakeScene();
        // Uses up the world's first frame, which covers no time, so that later frames are 1/60 s
        // each.
        world.Step();
        object = SceneObject::Create("Splash");
        child = SceneObject::Create("Child", object->GetTransform());
        animator = object->AddComponent<Animator>();
    }

    engine::testing::World world{60};
    SceneObject* object = nullptr;
    SceneObject* child = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerLeavesDefaultAndClipLengthAtSpeedBringsItBack)
{
    animator->SetController(SplashController());
    animator->SetSpeed(0.4f); // a 1 s clip takes 2.5 s
    world.Step(5);
    EXPECT_EQ(animator->CurrentStateName(), "default");
    animator->SetTrigger("show");
    world.Step(1);
    EXPECT_EQ(animator->CurrentStateName(), "show");
    EXPECT_FALSE(animator->GetBool("show")); // the transition used the trigger
    EXPECT_FALSE(child->ActiveSelf());
    // The frame that entered the state left its time at 0, so 75 frames of 1/60 s at speed 0.4
    // give 0.5 of the clip, and x is half of 10.
    world.Step(75); // 1.25 s: halfway
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-3f);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 5.f, 1e-2f);
    // 147 frames since entry make 0.98 of the clip, just short of its end; the five after them
    // pass the 150 frames that 2.5 s take.
    world.Step(72);
    EXPECT_EQ(animator->CurrentStateName(), "show");
    world.Step(5);
    EXPECT_EQ(animator->CurrentStateName(), "default");
    EXPECT_TRUE(animator->IsInState("default"));
}

TEST_F(AnimatorTest, EventsCallRegisteredMethodsAtTheirFrame)
{
    auto* receiver = object->AddComponent<EventReceiver>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "strike";
    clip->length = 1.f;
    clip->loop = true;
    clip->events.push_back({0.26f, "OnHit", Value()});
    clip->events.push_back({0.5f, "OnValue", Value(2.5f)});
    // No component here has this method: the event must end in a logged error while the loop plays
    // on to the second hit.
    clip->events.push_back({0.75f, "Missing", Value()});
    auto c = std::make_shared<Ctl>();
    Ctl::Layer layer;
    Ctl::State s;
    s.name = "strike";
    s.clip = clip;
    layer.states.push_back(s);
    c->layers.push_back(layer);
    animator->SetController(c);
    const int64_t start = Time::FrameCount();
    // 80 frames are 1.33 loops, enough to pass 0.26 s twice but 0.5 s only once, as its second
    // pass would come at frame 90.
    world.Step(80);
    // Entered in the first frame after the assignment; 0.26 s is passed by the 16th frame, and again
    // one loop (60 frames) later.
    ASSERT_EQ(receiver->hitFrames.size(), 2u);
    EXPECT_EQ(receiver->hitFrames[0], start + 16);
    EXPECT_EQ(receiver->hitFrames[1], start + 76);
    EXPECT_EQ(receiver->values, std::vector<float>{2.5f});
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "'Missing'"));
}

TEST_F(AnimatorTest, PlayJumpsToANormalisedTimeAndUnknownInputIsSafe)
{
    animator->SetController(SplashController());
    // Play acts at once: with no frame stepped, half of the one-second clip already puts x at 5.
    animator->Play("show", 0, 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "show");
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 5.f, 1e-4f);
    // An unknown state is logged as an error and an unknown parameter as a warning; neither
    // disturbs the state being played.
    animator->Play("nowhere");
    animator->SetTrigger("nothing");
    EXPECT_EQ(animator->CurrentStateName(), "show");
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "not found"));
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "does not exist"));
}

} // namespace

namespace
{
class TextAndNumberReceiver : public Component
{
  public:
    std::vector<std::pair<std::string, float>> calls;
    void OnBoth(const AnimationClip::TextAndNumber& a)
    {
        calls.emplace_back(a.stringParameter, a.floatParameter);
    }
    static void RegisterFields(TypeBuilder<TextAndNumberReceiver>& t)
    {
        t.Method("OnBoth", &TextAndNumberReceiver::OnBoth);
    }
};
} // namespace

TEST_F(AnimatorTest, AnEventCarriesATextAndANumberTogether)
{
    RegisterEngineTypes();
    TypeRegistry::Register<TextAndNumberReceiver>("TextAndNumberReceiver",
                                                  &TextAndNumberReceiver::RegisterFields);
    auto* receiver = object->AddComponent<TextAndNumberReceiver>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "both";
    clip->length = 1.f;
    // The keys match the TextAndNumber members that the receiver reads.
    Value::Record record{{"stringParameter", Value("hit")}, {"floatParameter", Value(2.5)}};
    clip->events.push_back({0.1f, "OnBoth", Value(record)});
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::Layer layer;
    AnimatorController::State st;
    st.name = "both";
    st.clip = clip;
    layer.states = {st};
    layer.defaultState = "both";
    c->layers.push_back(layer);
    animator->SetController(c);
    // 12 frames reach 0.2 s, past the event at 0.1 s and well short of the clip's end, so one call
    // is expected.
    world.Step(12);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].first, "hit");
    EXPECT_FLOAT_EQ(receiver->calls[0].second, 2.5f);
}
