/*
 * Checks four small widgets by what ends up in their text and image components: text filled from a
 * template, an image that swaps sprites, a frame-rate readout and an ad offer with a countdown.
 * The ad offer has its own fixture, which wires the group while it is switched off; Enable then
 * starts it. Its results leave by two ways that are recorded separately: passEvent, which lands in
 * passed as a number, and, with autoSend on, a receiver found among the parent objects.
 */
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "toolkit/components/FPS.h"
#include "toolkit/components/Pulser.h"
#include "toolkit/components/TextSetter.h"
#include "toolkit/components/ToggleSprite.h"
#include "toolkit/components/WatchAdsGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::SceneObject;
using namespace TamselExtra;

TEST(TextSetterTest, TemplatesArgumentsAndBackEnds)
{
    engine::testing::World world;
    world.MakeScene();
    SceneObject* go = SceneObject::Create("label");
    auto* text = go->AddComponent<engine::Text>();
    auto* setter = go->AddComponent<TextSetter>();
    struct Row
    {
        const char* templ;
        bool withArgs;
        const char* shown;
    };
    const Row rows[] = {
        {"Score {0} of {1:N1}", true, "Score 7 of 2.5"},
        {"Score {0}", false, "Score {0}"}, // no arguments: the template as it is
        {"", false, ""},
        {"", true, ""},
        {"Bad {0", true, "Bad {0"}, // a stray brace: the raw template, and the format's error line
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.templ);
        setter->replaceTemplate = r.templ;
        if (r.withArgs)
            setter->Set({7, 2.5f});
        else
            setter->Set();
        EXPECT_EQ(text->GetText(), r.shown);
    }
    // Just the stray brace with arguments is an error. The row "Score {0}" without arguments is
    // not formatted at all, so it logs nothing.
    EXPECT_EQ(world.Log().Texts(engine::LogLevel::Error).size(), 1u);
    // OverrideSet bypasses the template, so braces in the given string are plain text.
    setter->OverrideSet("{raw}");
    EXPECT_EQ(text->GetText(), "{raw}");

    // The other two kinds write into the same text component; without one nothing happens.
    SceneObject* other = SceneObject::Create("other");
    auto* otherText = other->AddComponent<engine::Text>();
    auto* mesh = other->AddComponent<TextSetter_TextMesh>();
    mesh->replaceTemplate = "{0}!";
    mesh->Set({"hi"});
    EXPECT_EQ(otherText->GetText(), "hi!");
    auto* bare = SceneObject::Create("bare")->AddComponent<TextSetter_TMP>();
    // No text component exists on this object; the call must return without writing anywhere.
    bare->Set({1});
    EXPECT_EQ(bare->Text(), nullptr);
}

TEST(ToggleSpriteTest, SwapsBetweenItsSprites)
{
    engine::testing::World world;
    world.MakeScene();
    engine::Texture2D* tex = engine::Texture2D::Create(4, 4);
    engine::Sprite* on = engine::Sprite::Create(tex, engine::Rect(0, 0, 2, 2));
    engine::Sprite* off = engine::Sprite::Create(tex, engine::Rect(2, 2, 2, 2));
    SceneObject* go = SceneObject::Create("toggle");
    auto* toggle = go->AddComponent<ToggleSprite>();
    toggle->UpdateSprite(true); // no image: nothing
    auto* image = go->AddComponent<engine::UiImage>();
    toggle->image = image;
    toggle->spriteOn = on;
    toggle->spriteOff = off;
    toggle->UpdateSprite(true);
    EXPECT_EQ(image->GetSprite(), on);
    toggle->UpdateSprite(false);
    EXPECT_EQ(image->GetSprite(), off);
}

TEST(FPSTest, AveragesSamplesOnAScriptedFrameTime)
{
    engine::testing::World world(50); // 0.02 s frames: 50 frames a second
    world.MakeScene();
    SceneObject* go = SceneObject::Create("fps");
    auto* text = go->AddComponent<engine::Text>();
    auto* fps = go->AddComponent<FPS>();
    // 40 frames are 0.8 s, enough for the readout to be written. The queue is a sliding window and
    // must not outgrow runningAverage.
    world.Step(40);
    EXPECT_EQ(text->GetText(), "50.0");
    EXPECT_LE(static_cast<int>(fps->fpsQueue.size()), fps->runningAverage);

    SceneObject* silent = SceneObject::Create("silent");
    auto* lone = silent->AddComponent<FPS>();
    world.Step(40);
    EXPECT_TRUE(lone->fpsQueue.empty()) << "without a text it never samples";
}

namespace
{
// Sits on the parent of the group's object, so the group has to find its receiver by looking
// upwards.
class Owner : public engine::Component, public WatchAdsGroup::IReceiver
{
  public:
    std::vector<WatchAdsGroup::Event> seen;
    void OnWatchAdsGroupEvent(WatchAdsGroup&, WatchAdsGroup::Event evt) override { seen.push_back(evt); }
};

// A canvas-free widget: the group under an owner, a watch button with a pulser, a decline button and a
// timer group with a fill image and a counter text. Ten frames a second.
struct WatchAdsTest : ::testing::Test
{
    engine::testing::World world{10};
    Owner* owner = nullptr;
    WatchAdsGroup* group = nullptr;
    engine::UiImage* fill = nullptr;
    engine::Text* counter = nullptr;
    SceneObject *watch = nullptr, *noThanks = nullptr, *timerGroup = nullptr;
    // Events in the order they were raised, as numbers: 0 for the watch button, 1 for declining, 2
    // for the timer running out.
    std::vector<int> passed;

    void SetUp() override
    {
        world.MakeScene();
        world.Step();
        SceneObject* root = SceneObject::Create("owner");
        owner = root->AddComponent<Owner>();
        SceneObject* g = SceneObject::Create("group", root->GetTransform());
        watch = SceneObject::Create("watch", g->GetTransform());
        watch->AddComponent<Pulser>();
        noThanks = SceneObject::Create("noThanks", g->GetTransform());
        timerGroup = SceneObject::Create("timer", g->GetTransform());
        fill = timerGroup->AddComponent<engine::UiImage>();
        SceneObject* counterObject = SceneObject::Create("counter", timerGroup->GetTransform());
        counter = counterObject->AddComponent<engine::Text>();
        auto* counterSetter = counterObject->AddComponent<TextSetter>();
        counterSetter->replaceTemplate = "{0:N1}";
        // The object is off while the group's fields are set, so nothing starts with half of them
        // missing.
        g->SetActive(false);
        group = g->AddComponent<WatchAdsGroup>();
        group->watchAdsBtn = watch;
        group->noThanksBtn = noThanks;
        group->watchTimerGroup = timerGroup;
        group->watchTimerProgressImg = fill;
        group->watchTimerProgressCounter = counterSetter;
        group->watchTimer = 1.f;
        group->noThanksDelay = 0.5f;
        group->passEvent.AddListener([this](int e) { passed.push_back(e); });
    }
    // hasWatchTimer must be set before the activation, since that starts the countdown and decides
    // whether the timer group shows.
    void Enable(bool timer)
    {
        group->hasWatchTimer = timer;
        group->GetSceneObject()->SetActive(true);
    }
};
} // namespace

TEST_F(WatchAdsTest, CountdownFillCounterAndTimerOver)
{
    Enable(true);
    EXPECT_FALSE(noThanks->ActiveSelf());
    EXPECT_TRUE(timerGroup->ActiveSelf());
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.f);
    EXPECT_EQ(counter->GetText(), "1.0");
    world.Step(3);
    EXPECT_NEAR(fill->FillAmount(), 0.7f, 1e-4f);
    EXPECT_EQ(counter->GetText(), "0.7");
    world.Step(3);
    EXPECT_TRUE(noThanks->ActiveSelf()) << "the decline button shows after its delay";

    group->PauseTimer();
    // Five frames are 0.5 s, more than the 0.4 s left, so a timer that ignored the pause would
    // have run out.
    world.Step(5);
    EXPECT_NEAR(fill->FillAmount(), 0.4f, 1e-4f) << "paused: frozen";
    group->ResumeTimer();
    // 0.4 s minus three frames leaves 0.1 s, with no event yet; the next frame reaches 0 and
    // raises TimerOver.
    world.Step(3);
    EXPECT_TRUE(passed.empty());
    EXPECT_EQ(counter->GetText(), "0.1");
    world.Step(1);
    EXPECT_EQ(counter->GetText(), "0.0");
    EXPECT_EQ(passed, (std::vector<int>{2}));
    EXPECT_TRUE(owner->seen.empty()) << "autoSend is off";
}

TEST_F(WatchAdsTest, DeclineDuringTheCountdownAndTheReceiver)
{
    group->autoSend = true;
    Enable(true);
    world.Step(3);
    group->OnNoThanksPressed();
    // Two seconds, well past the 0.7 s that remained when the offer was declined.
    world.Step(20);
    EXPECT_EQ(passed, (std::vector<int>{1})) << "no TimerOver after declining";
    EXPECT_EQ(owner->seen, (std::vector<WatchAdsGroup::Event>{WatchAdsGroup::Event::PressNoThanks}));
    // A press still counts after declining, so passed becomes 1, 0; the blocked press below must
    // leave it at two entries.
    group->OnWatchAdsPressed();
    EXPECT_EQ(passed.back(), 0);

    group->interactable = false;
    group->OnWatchAdsPressed();
    EXPECT_EQ(passed.size(), 2u) << "nothing while not interactable";
}

TEST_F(WatchAdsTest, TimerOfZeroAndNoReceiverInTheParents)
{
    group->watchTimer = 0.f;
    group->autoSend = true;
    // Removed before the start, so autoSend finds no receiver in the parents; passEvent must be
    // raised regardless, and with a zero timer before a single frame has run.
    engine::Object::DestroyImmediate(owner);
    Enable(true);
    EXPECT_EQ(passed, (std::vector<int>{2})) << "TimerOver as soon as it is enabled";

    // Enable starts the group by activating its object, so it must be switched off first for a
    // second start.
    group->GetSceneObject()->SetActive(false);
    passed.clear();
    group->watchTimer = 1.f;
    Enable(false);
    EXPECT_FALSE(timerGroup->ActiveSelf());
    world.Step(20);
    EXPECT_TRUE(passed.empty()) << "no countdown without the timer";
}

TEST_F(WatchAdsTest, ShowAndHideAnimationsFreezeTheCountdown)
{
    Enable(true);
    world.Step(2);
    const float before = fill->FillAmount();
    bool shown = false;
    group->AnimateShow([&] { shown = true; });
    // The show animation sets scale zero at once, before a frame runs. The pulser writes the same
    // scale, so it is off until the animation is done; otherwise the two would overwrite each
    // other.
    EXPECT_EQ(watch->GetTransform()->LocalScale(), engine::Vector3());
    EXPECT_FALSE(watch->GetComponent<Pulser>()->Enabled());
    group->OnWatchAdsPressed();
    EXPECT_TRUE(passed.empty()) << "nothing is reported while animating";
    world.Step(3);
    EXPECT_FLOAT_EQ(fill->FillAmount(), before) << "frozen while animating";
    world.Step(3);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(watch->GetComponent<Pulser>()->Enabled());
    world.Step();
    EXPECT_LT(fill->FillAmount(), before) << "the countdown goes on";

    bool hidden = false;
    group->AnimateHide([&] { hidden = true; });
    // When the hide ends, the object is off and the button's scale is back at 1, so a later start
    // does not find it shrunk.
    world.Step(6);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(group->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(watch->GetTransform()->LocalScale(), engine::Vector3::One());
    // Less than 0.8 s was left on the timer, so 2 s would have raised TimerOver had it still been
    // running.
    world.Step(20);
    EXPECT_TRUE(passed.empty()) << "hiding stopped the countdown";
}
