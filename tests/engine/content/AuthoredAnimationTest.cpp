/*
 * Tests animation and particle data written as content, from loading the assets to their effect on
 * objects in a running scene. Clips name their targets by child path and by registered type and
 * member, so the fixture registers a small component for them to drive. Controllers refer to
 * clips, and animators in a scene refer to controllers. Faulty fields fall back to defaults with a
 * logged warning, while the asset or component is still created.
 */
#include "ContentFixture.h"
#include "engine/math/Color32.h"
#include "engine/motion/AnimationAssets.h"
#include "engine/motion/Animator.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/motion/ParticleSystemRenderer.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace contenttest;

namespace
{
// A component an animation drives: a float field for curves and a method for events.
class KitBell : public Component
{
  public:
    // Driven by a curve through its registered name, not set by code in the tests.
    float m_glow = 0.f;
    std::vector<std::pair<int, float>> rings; // argument, time of the call

    // Stores the time along with the argument, so a test can tell when the event fired and not
    // only that it did.
    void Ring(int times) { rings.emplace_back(times, Time::TimeSinceStart()); }
    // Content reaches the component only through these names: a clip binds "KitBell.m_glow" and
    // its event calls "Ring". Renaming one here breaks the assets that use it.
    static void RegisterFields(TypeBuilder<KitBell>& t)
    {
        t.Field("m_glow", &KitBell::m_glow);
        t.Method("Ring", &KitBell::Ring);
    }
};

struct AuthoredAnimationTest : ContentFixture
{
    void SetUp() override
    {
        ContentFixture::SetUp();
        // Must happen before a scene text with this component is built, because the text names the
        // type as a string.
        TypeRegistry::Register<KitBell, Component>("KitBell");
    }
};
} // namespace

TEST_F(AuthoredAnimationTest, ClipsAndControllersLoadWithTheirData)
{
    auto* wave = Resources::Load<AnimationClipAsset>("Kit/Wave");
    ASSERT_NE(wave, nullptr);
    const AnimationClip& clip = *wave->Clip();
    EXPECT_FLOAT_EQ(clip.Length(), 1.f);
    // The asserts on sizes guard the indexing that follows, since an out-of-range index would
    // crash instead of failing the test.
    ASSERT_EQ(clip.bindings.size(), 3u);
    EXPECT_EQ(clip.bindings[1].path, "Lamp");
    EXPECT_EQ(clip.bindings[1].channel, AnimationClip::Channel::Active);
    EXPECT_EQ(clip.bindings[2].member, "KitBell.m_glow");
    ASSERT_EQ(clip.events.size(), 1u);
    EXPECT_EQ(clip.events[0].function, "Ring");
    // The event carries its argument as a generic value; it becomes the int parameter of Ring when
    // the call is made.
    EXPECT_EQ(clip.events[0].parameter, Value(3));

    auto* machine = Resources::Load<AnimatorControllerAsset>("Kit/Machine");
    ASSERT_NE(machine, nullptr);
    const AnimatorController& c = *machine->Controller();
    ASSERT_EQ(c.parameters.size(), 2u);
    EXPECT_EQ(c.parameters[0].type, AnimatorController::ParameterType::Trigger);
    EXPECT_FLOAT_EQ(c.parameters[1].defaultValue, 1.f);
    ASSERT_EQ(c.layers.size(), 1u);
    ASSERT_EQ(c.layers[0].states.size(), 2u);
    EXPECT_EQ(c.layers[0].defaultState, "Wave");
    EXPECT_EQ(c.layers[0].states[0].clip, wave->Clip()); // the loaded clip itself, shared
    EXPECT_EQ(c.layers[0].states[0].transitions.at(0).conditions.at(0).parameter, "stop");
    EXPECT_EQ(c.layers[0].states[1].tag, "idle");
    // Correct content must load without a single warning, which makes the warnings of the next
    // test meaningful.
    EXPECT_EQ(world.Log().Count(LogLevel::Warning), 0u);
}

TEST_F(AuthoredAnimationTest, BadAnimationFieldsKeepDefaultsWithAWarning)
{
    auto* clip = Resources::Load<AnimationClipAsset>("Kit/BadClip");
    // One bad field doesn't reject the asset; it loads with that field at its default.
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->Clip()->loop);
    // Both bindings are kept, even the one whose channel couldn't be read and fell back to the
    // default.
    ASSERT_EQ(clip->Clip()->bindings.size(), 2u);
    EXPECT_EQ(clip->Clip()->bindings[0].channel, AnimationClip::Channel::LocalPositionX);
    EXPECT_FLOAT_EQ(clip->Clip()->events.at(0).time, 0.f);
    auto* machine = Resources::Load<AnimatorControllerAsset>("Kit/BadMachine");
    ASSERT_NE(machine, nullptr);
    const AnimatorController& c = *machine->Controller();
    EXPECT_EQ(c.parameters.at(0).type, AnimatorController::ParameterType::Float);
    // A clip reference that can't be resolved leaves the state in place without a clip.
    EXPECT_EQ(c.layers.at(0).states.at(0).clip, nullptr);
    // Each text is a part of a message that names the field's path, so an author can find the
    // faulty entry.
    for (const char* w : {"AnimationClip.loop: expected", "bindings[0].channel",
                          "needs a member \"Component.field\", got 'glow'", "events[0].time",
                          "parameters[0].type", "states[0].clip", "transition to an unknown state 'Nowhere'"})
        EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, w)) << w;
}

TEST_F(AuthoredAnimationTest, AnAnimatorFromContentPlaysItsClipAndCallsItsEventAtItsTime)
{
    Scene* scene = world.MakeScene("Kit");
    ASSERT_TRUE(Content::BuildSceneFromText(*scene, R"({ "objects": [
        { "name": "Bell", "components": [
            { "type": "KitBell" },
            { "type": "Animator", "fields": { "controller": { "asset": "Kit/Machine" } } } ],
          "children": [ { "name": "Lamp", "active": false } ] } ] })",
                                            "bell.json"));
    SceneObject* bell = scene->GetRootObjects().at(0);
    auto* animator = bell->GetComponent<Animator>();
    auto* marks = bell->GetComponent<KitBell>();
    // The animator holds the same controller object as the loaded asset, not a copy.
    EXPECT_EQ(animator->Controller(), Resources::Load<AnimatorControllerAsset>("Kit/Machine")->Controller());
    Value read;
    ASSERT_TRUE(TypeRegistry::TryGetMember(*animator, "controller", read));
    // Read through the registry, the field gives a reference to the asset, in the same form as the
    // scene text sets it, and not to the controller inside.
    EXPECT_EQ(read, Value::Reference(Resources::Load<AnimatorControllerAsset>("Kit/Machine")->InstanceId()));

    // Time has already passed while the scene was set up, so the event time is measured from here.
    const float start = Time::TimeSinceStart();
    world.StepSeconds(0.4f);
    EXPECT_TRUE(marks->rings.empty());
    // The lamp is authored inactive, so only the clip's curve for the active state can have
    // switched it on.
    EXPECT_TRUE(bell->GetTransform()->GetChild(0)->GetSceneObject()->ActiveSelf());
    // The tolerance allows for the clip being sampled on whole frames, so its time can be slightly
    // off 0.4 s.
    EXPECT_NEAR(marks->m_glow, 0.8f, 0.05f);
    world.StepSeconds(0.2f);
    // At about 0.6 s the event at 0.5 s has fired exactly once; at 0.4 s it hadn't fired yet.
    ASSERT_EQ(marks->rings.size(), 1u);
    EXPECT_EQ(marks->rings[0].first, 3);
    // An event fires on the first frame that reaches its time, so it can come up to one frame of
    // 1/60 s late.
    EXPECT_NEAR(marks->rings[0].second - start, 0.5f, 1.f / 60.f + 1e-4f);
    EXPECT_NEAR(bell->GetTransform()->LocalPosition().x, 6.f, 0.5f);

    animator->SetTrigger("stop");
    // The trigger only sets a parameter; the change of state is seen after a step.
    world.Step();
    EXPECT_TRUE(animator->IsInState("Rest"));
}

TEST_F(AuthoredAnimationTest, ParticleSystemsTakeEverySettingFromContent)
{
    Scene* scene = world.MakeScene("Kit");
    ASSERT_TRUE(Content::BuildSceneFromText(*scene, R"({ "objects": [
        { "name": "Sparks", "components": [ { "type": "ParticleSystem", "fields": {
            "duration": 2, "looping": false, "playOnAwake": false, "startLifetime": 0.5, "startSpeed": 3,
            "startSize": 0.2, "startColor": "#FFCC00", "gravityModifier": 1, "rateOverTime": 0,
            "bursts": [ { "time": 0, "count": 12 } ], "coneAngle": 40,
            "sizeOverLifetime": { "keys": [[0, 1], [1, 0]] }, "colorOverLifetimeStart": "#FFFFFF",
            "colorOverLifetimeEnd": "#FFFFFF00", "maxParticles": 50, "randomSeed": 7 } },
            { "type": "ParticleSystemRenderer", "fields": { "sharedMaterial": { "asset": "Kit/Paper" } } } ] },
        { "name": "Bad", "components": [ { "type": "ParticleSystem", "fields": {
            "duration": "long", "bursts": [ { "time": 0, "count": "many" } ], "maxParticles": -1.5 } } ] } ] })",
                                            "sparks.json"));
    auto* ps = scene->GetRootObjects().at(0)->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->duration, 2.f);
    EXPECT_FALSE(ps->looping);
    // With playOnAwake off, nothing has been emitted before the explicit Play below.
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FLOAT_EQ(ps->startLifetime, 0.5f);
    EXPECT_FLOAT_EQ(ps->startSpeed, 3.f);
    EXPECT_FLOAT_EQ(ps->startSize, 0.2f);
    // The text gives no alpha, which then counts as fully opaque. The end colour has eight digits,
    // and its last two set alpha to 0.
    EXPECT_EQ(Color32(ps->startColor), Color32(255, 204, 0, 255));
    EXPECT_FLOAT_EQ(ps->gravityModifier, 1.f);
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 12);
    EXPECT_FLOAT_EQ(ps->coneAngle, 40.f);
    EXPECT_EQ(ps->sizeOverLifetime.KeyCount(), 2u);
    EXPECT_FLOAT_EQ(ps->colorOverLifetimeEnd.a, 0.f);
    EXPECT_EQ(ps->maxParticles, 50);
    EXPECT_EQ(ps->randomSeed, 7u);
    ps->Play();
    // The continuous rate is 0, so all 12 particles come from the burst at time 0. No step has
    // run, so Play itself emits them.
    EXPECT_EQ(ps->ParticleCount(), 12u);
    // The authored drawer is kept with its material; none is added beside it.
    SceneObject* sparks = scene->GetRootObjects().at(0);
    EXPECT_EQ(sparks->GetComponents<ParticleSystemRenderer>().size(), 1u);
    EXPECT_EQ(sparks->GetComponent<ParticleSystemRenderer>()->SharedMaterial(),
              Resources::Load<Material>("Kit/Paper"));
    // The second object has no renderer in its text, so this one was added for it.
    EXPECT_NE(scene->GetRootObjects().at(1)->GetComponent<ParticleSystemRenderer>(), nullptr);

    auto* bad = scene->GetRootObjects().at(1)->GetComponent<ParticleSystem>();
    // "long" isn't a number and -1.5 isn't a valid count, so both fields keep the defaults of the
    // component, 5 and 1000.
    EXPECT_FLOAT_EQ(bad->duration, 5.f);
    EXPECT_EQ(bad->maxParticles, 1000);
    for (const char* w : {"ParticleSystem.duration", "bursts[0].count", "ParticleSystem.maxParticles"})
        EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, w)) << w;
}

TEST_F(AuthoredAnimationTest, InterfaceElementsSlideAndResizeThroughTheirRectTransform)
{
    world.MakeScene("Kit");
    auto* controller = Resources::Load<AnimatorControllerAsset>("Kit/SlideIn");
    ASSERT_NE(controller, nullptr);
    auto* panel = SceneObject::Create("Panel");
    // The rect transform is put in place before the animator starts, since the clip moves the
    // anchored position that only this kind of transform has.
    RectTransform* rect = RectTransform::Ensure(*panel);
    panel->AddComponent<Animator>()->SetController(controller->Controller());
    auto* plain = SceneObject::Create("Plain"); // a plain transform has no anchored position: untouched
    plain->AddComponent<Animator>()->SetController(controller->Controller());

    world.StepSeconds(0.5f);
    // The slide is still under way, so its position gets a tolerance for the frame it is sampled
    // on.
    EXPECT_NEAR(rect->AnchoredPosition().y, -50.f, 2.f);
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 50.f);
    // The same controller runs on this object too; its local position staying at zero shows that
    // channels for rect transforms are skipped on a plain one.
    EXPECT_EQ(plain->GetTransform()->LocalPosition(), Vector3());
}
