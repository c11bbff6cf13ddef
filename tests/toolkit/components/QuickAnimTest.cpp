/*
 * Checks small animation components against hand-computed values on a virtual clock. A component
 * is added disabled, gets its fields set and is enabled to begin; disabling it must bring back the
 * scale, angle, position or colour it found. Some compute their value step by step, others run
 * tweens that can be looked up through TweenID. The first step after enabling still shows the
 * start value for the pulser and the tilter, but already moves the spinner, the mover and the
 * tweens, and the expected numbers depend on that.
 */
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "toolkit/components/AlphaFaderBase.h"
#include "toolkit/components/Glider.h"
#include "toolkit/components/Mover.h"
#include "toolkit/components/Pulser.h"
#include "toolkit/components/Roller.h"
#include "toolkit/components/Spinner.h"
#include "toolkit/components/Tilter.h"
#include "toolkit/components/Zoomer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::SceneObject;
using engine::Vector3;
using namespace TamselExtra;

namespace
{
// Four frames a second on the virtual clock: 0.25 s per frame.
struct QuickAnimTest : ::testing::Test
{
    engine::testing::World world{4};
    SceneObject* go = nullptr;
    void SetUp() override
    {
        world.MakeScene();
        world.Step(); // the first frame covers no time
        go = SceneObject::Create("animated");
    }
    // Adds a component disabled, so its fields can be set before it starts.
    template <typename T> T* Add()
    {
        // The construction bracket holds back the component's start; without it the component
        // would begin inside AddComponent with its default field values.
        SceneObject::BeginConstruction();
        T* c = go->AddComponent<T>();
        c->SetEnabled(false);
        SceneObject::EndConstruction();
        return c;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_LT((a - b).Magnitude(), eps)
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
} // namespace

TEST_F(QuickAnimTest, PulserFrameByFrameAndRevert)
{
    go->GetTransform()->SetLocalScale({2, 2, 2});
    auto* p = Add<Pulser>();
    p->scale = {1, 1, 1};
    p->time = 1;
    world.Step();
    EXPECT_EQ(go->GetTransform()->LocalScale(), Vector3(2, 2, 2)) << "never begun: the scale is untouched";
    p->SetEnabled(true);
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i)
    {
        world.Step();
        seen.push_back(go->GetTransform()->LocalScale().x);
    }
    // The pulse adds scale to the base of 2 and peaks at half of time: at t = 0, 0.25, 0.5, 0.75
    // and 1 s that gives 2, 2.5, 3, 2.5 and 2.
    const std::vector<float> expected = {2, 2.5f, 3, 2.5f, 2}; // out and back once per second
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
    // Moves the pulse off its rest value, to 2.5 at t = 1.25 s. Disabling at the fifth sample,
    // where the scale is 2 anyway, could not show a revert.
    world.Step();
    p->SetEnabled(false);
    EXPECT_EQ(go->GetTransform()->LocalScale(), Vector3(2, 2, 2)) << "disabling reverts";
    EXPECT_FALSE(p->cachedScale.has_value());
}

TEST_F(QuickAnimTest, PerStepKindsAtSetSpeedRealtimeAndFixedStep)
{
    auto* s = Add<Spinner>();
    s->SetEnabled(true);
    world.Step();
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 22.5f, 1e-3f);
    // The first frame turned 22.5 degrees in 0.25 s, so doubling adds 45 and gives 67.5. After the
    // restart the angle begins at 0 again, and one frame at the kept double speed gives 45.
    s->SetSpeed(2);
    world.Step();
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 67.5f, 1e-3f) << "twice as fast";
    s->SetEnabled(false);
    s->SetEnabled(true);
    world.Step();
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 45.f, 1e-3f)
        << "kept the set speed across a restart";
    s->SetEnabled(false);
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 0.f, 1e-3f);

    // Realtime kinds run while the time scale is 0; scaled ones stand still.
    auto* t = Add<Tilter>();
    t->speed = 360; // a full sine every second
    t->range = 10;
    t->realtime = true;
    t->SetEnabled(true);
    engine::Time::SetTimeScale(0);
    world.Step();
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 0.f, 1e-3f) << "the first step shows t = 0";
    world.Step();
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 10.f, 1e-3f);
    // A step shows the current t and then advances it. The step before showed t = 0.25 s, sin(90)
    // times 10, and left t at 0.5 s. The next one shows sin(180) = 0 and, with the time scale at
    // 0, adds nothing, so the second shows 0 too.
    t->realtime = false;
    world.Step();
    world.Step();
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 0.f, 1e-3f)
        << "sin(180) after the last realtime step";
    engine::Time::SetTimeScale(1);
    t->SetEnabled(false);

    // A fixed-step mover advances per physics step (0.02 s), not per frame.
    SceneObject* other = SceneObject::Create("mover");
    SceneObject::BeginConstruction();
    auto* m = other->AddComponent<Mover>();
    m->SetEnabled(false);
    SceneObject::EndConstruction();
    m->timeMode = Mover::TimeMode::TimeBased;
    m->time = 1;
    m->fixedUpdate = true;
    m->SetEnabled(true);
    world.Step();
    // 0.25 s of frame holds 12 or 13 steps of 0.02 s, as the leftover of earlier frames falls: a whole
    // number of steps either way, never the frame time itself.
    const float y = other->GetTransform()->LocalPosition().y;
    // One unit a second is 0.02 per physics step, so 12 or 13 steps give 0.24 or 0.26. Moving by
    // frame time would give 0.25, which the tolerance rules out.
    EXPECT_TRUE(std::abs(y - 0.24f) < 1e-4f || std::abs(y - 0.26f) < 1e-4f) << y;
}

TEST_F(QuickAnimTest, MoverEdgeCases)
{
    go->GetTransform()->SetLocalPosition({1, 1, 1});
    auto* m = Add<Mover>();
    struct Row
    {
        Mover::TimeMode mode;
        float time;
        Vector3 offset;
        Vector3 afterTwoFrames;
    };
    const Row rows[] = {
        {Mover::TimeMode::TimeBased, 0, {0, 1, 0}, {1, 1, 1}},  // no time: stays
        {Mover::TimeMode::SpeedBased, 1, {0, 0, 0}, {1, 1, 1}}, // no offset: stays
        {Mover::TimeMode::TimeBased, 1, {0, 2, 0}, {1, 2, 1}},  // halfway after 0.5 s
        {Mover::TimeMode::SpeedBased, 1, {0, 4, 0}, {1, 5, 1}}, // 8 units/s reaches the far end in 0.5 s
    };
    for (const Row& r : rows)
    {
        m->timeMode = r.mode;
        m->time = r.time;
        m->targetOffset = r.offset;
        // In a time-based row the speed must not count. In the third row 4 units/s would cover 2
        // units in 0.5 s and end at y = 3, while half of the offset gives y = 2.
        m->speed = r.mode == Mover::TimeMode::SpeedBased ? 8.f : 4.f;
        m->SetEnabled(true);
        world.Step(2);
        ExpectNear(go->GetTransform()->LocalPosition(), r.afterTwoFrames);
        // One mover serves all rows, so each must end back at (1, 1, 1), the start from which the
        // next row is measured.
        m->SetEnabled(false);
        ExpectNear(go->GetTransform()->LocalPosition(), {1, 1, 1});
    }
    m->targetOffset = {0, 1, 0};
    EXPECT_EQ(m->TargetWorldPos(), Vector3(1, 2, 1));
    // Stored as an offset from the present position: (3, 1, 1) minus (1, 1, 1) is (2, 0, 0). World
    // and local positions agree here because the object has no parent.
    m->SetTargetWorldPos({3, 1, 1});
    EXPECT_EQ(m->targetOffset, Vector3(2, 0, 0));
}

TEST_F(QuickAnimTest, GliderAndZoomerTweens)
{
    go->GetTransform()->SetLocalPosition({1, 0, 0});
    auto* g = Add<Glider>();
    g->offset = {0, 4, 0};
    g->from = true;
    g->time = 1;
    int started = 0, completed = 0;
    g->onStart.AddListener([&] { ++started; });
    g->onComplete.AddListener([&] { ++completed; });
    g->SetEnabled(true);
    ExpectNear(go->GetTransform()->LocalPosition(), {1, 4, 0}); // jumps to the offset point
    world.Step(2);
    // Strict bounds instead of a midpoint, so the test does not depend on the easing curve.
    EXPECT_LT(go->GetTransform()->LocalPosition().y, 4.f);
    EXPECT_GT(go->GetTransform()->LocalPosition().y, 0.f);
    world.Step(3);
    ExpectNear(go->GetTransform()->LocalPosition(), {1, 0, 0}); // and glides back
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    g->SetEnabled(false);

    SceneObject* z = SceneObject::Create("zoom");
    z->GetTransform()->SetLocalScale({3, 3, 3});
    SceneObject::BeginConstruction();
    auto* zoomer = z->AddComponent<Zoomer>();
    zoomer->SetEnabled(false);
    SceneObject::EndConstruction();
    zoomer->time = 1;
    zoomer->TurnOn();
    EXPECT_EQ(z->GetTransform()->LocalScale(), Vector3()) << "grows from nothing";
    world.Step(5);
    ExpectNear(z->GetTransform()->LocalScale(), {3, 3, 3}); // to the scale it had: the start ran once
    zoomer->TurnOff(false);
    ExpectNear(z->GetTransform()->LocalScale(), {3, 3, 3});

    // SetSpeed doubles the tween's speed and survives a restart.
    zoomer->SetSpeed(2);
    zoomer->TurnOn();
    for (const engine::TweenPtr& tw : engine::Tweens::Find(zoomer->TweenID()))
        EXPECT_EQ(tw->TimeScale(), 2.f);
    // Three frames are 0.75 s: too short for the 1 s tween at normal speed, enough for the 0.5 s
    // it takes at double speed.
    world.Step(3);
    ExpectNear(z->GetTransform()->LocalScale(), {3, 3, 3}); // 0.5 s at double speed
}

TEST_F(QuickAnimTest, FadersWithAndWithoutTargets)
{
    auto* lonely = Add<Fader>();
    lonely->SetEnabled(true);
    world.Step();
    lonely->SetEnabled(false);
    EXPECT_TRUE(engine::Tweens::Find(lonely->TweenID()).empty()) << "no graphic: nothing happens";

    SceneObject* i = SceneObject::Create("image");
    auto* image = i->AddComponent<engine::UiImage>();
    image->SetColor(engine::Color(0, 1, 0, 1));
    SceneObject::BeginConstruction();
    auto* f = i->AddComponent<Fader>();
    f->SetEnabled(false);
    SceneObject::EndConstruction();
    f->time = 1;
    f->SetEnabled(true);
    EXPECT_EQ(f->TargetGraphic(), image) << "the graphic on the same object";
    world.Step(2);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-3f);
    f->SetEnabled(false);
    EXPECT_EQ(image->GetColor(), engine::Color(0, 1, 0, 1));

    SceneObject* s = SceneObject::Create("sprite");
    auto* renderer = s->AddComponent<engine::SpriteRenderer>();
    renderer->SetColor(engine::Color(1, 0, 0, 1));
    SceneObject::BeginConstruction();
    auto* sf = s->AddComponent<SpriteFader>();
    sf->SetEnabled(false);
    SceneObject::EndConstruction();
    sf->time = 1;
    sf->SetEnabled(true);
    world.Step(2);
    EXPECT_NEAR(renderer->Color().a, 0.5f, 1e-3f);
    EXPECT_EQ(renderer->Color().r, 1.f);
    sf->SetEnabled(false);
    EXPECT_EQ(renderer->Color(), engine::Color(1, 0, 0, 1)) << "the alpha comes back, the colour stays";

    SceneObject* c = SceneObject::Create("group");
    auto* group = c->AddComponent<engine::CanvasGroup>();
    SceneObject::BeginConstruction();
    auto* cf = c->AddComponent<CanvasGroupFader>();
    cf->SetEnabled(false);
    SceneObject::EndConstruction();
    cf->time = 0.5f;
    cf->loops = -1;
    cf->SetEnabled(true);
    // 0.75 s is one full 0.5 s fade and half of the second, which puts the alpha midway between 1
    // and 0. A single fade would already have ended.
    world.Step(3);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f) << "each repeat restarts from the start value";
    cf->SetEnabled(false);
    EXPECT_EQ(group->Alpha(), 1.f);
}

TEST_F(QuickAnimTest, RollerNeverCompletesAndRevertsItsAngles)
{
    go->GetTransform()->SetLocalEulerAngles({0, 0, 10});
    auto* r = Add<Roller>();
    r->angle = {0, 0, 90};
    r->singleDuration = 0.5f;
    r->interval = 0.5f;
    r->ease = engine::Ease::Linear;
    int completed = 0;
    r->onComplete.AddListener([&] { ++completed; });
    r->SetEnabled(true);
    // The first turn takes 0.5 s and ends at 10 + 90 = 100. Then come 0.5 s of interval and the
    // second turn, which ends 1 s later at 190.
    world.Step(2);
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 100.f, 1e-2f);
    world.Step(4);
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 190.f, 1e-2f) << "each loop turns further";
    // Ten more seconds hold several further cycles of 1 s, yet the complete event must not be
    // raised.
    world.Step(40);
    EXPECT_EQ(completed, 0);
    r->SetEnabled(false);
    EXPECT_NEAR(go->GetTransform()->LocalEulerAngles().z, 10.f, 1e-2f);
    EXPECT_TRUE(engine::Tweens::Find(r->TweenID()).empty());
}
