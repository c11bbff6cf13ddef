/*
 * Steps a simulated world to check two overlays: an effects screen that plays a particle system
 * and calls back once its duration has passed, and a tutorial screen that writes its id into an
 * animator as it opens. Effects are hung on the screen's own object and assigned to its fields
 * before a show call. The tests look just before and just after the moment a callback falls due.
 */
#include "ScreensTestSupport.h"

#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/motion/ParticleSystem.h"
#include "screens/effects/PopupFx.h"
#include "screens/tutorial/PopupTestTutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

class OverlaysTest : public screenstest::ScreensTest
{
  protected:
    // Awake play is off, so a later IsPlaying() can be credited to the show call, and looping is
    // off so that the effect has an end to report.
    engine::ParticleSystem* Effect(PopupFx* fx, const std::string& name, float duration)
    {
        auto* effect = Add<engine::ParticleSystem>(name, fx->GetSceneObject());
        effect->playOnAwake = false;
        effect->looping = false;
        effect->duration = duration;
        return effect;
    }
};

TEST_F(OverlaysTest, EachEffectPlaysAndCallsBackAfterItsDuration)
{
    auto* fx = Add<PopupFx>("Fx");
    fx->m_fireworks = Effect(fx, "Fireworks", 1.0f);
    fx->m_confetti = Effect(fx, "Confetti", 0.5f);
    fx->m_confettiDuo = Effect(fx, "ConfettiDuo", 1.5f);
    fx->m_positiveFeedback = Effect(fx, "Positive", 0.8f);
    fx->m_negativeFeedback = Effect(fx, "Negative", 1.2f);

    struct Case
    {
        const char* name;
        std::function<void(PopupFx::Action)> show;
        engine::ParticleSystem* played;
        float duration;
    };
    // The played pointers are read out of the fields here, so the fields must be assigned before
    // this table is built.
    const std::vector<Case> cases = {
        {"fireworks", [fx](PopupFx::Action a) { fx->ShowShortFireworks(std::move(a)); },
         fx->m_fireworks.Get(), 1.0f},
        {"confetti", [fx](PopupFx::Action a) { fx->ShowConfetti(std::move(a)); }, fx->m_confetti.Get(), 0.5f},
        {"duo", [fx](PopupFx::Action a) { fx->ShowConfettiDuo(std::move(a)); }, fx->m_confettiDuo.Get(),
         1.5f},
        {"positive", [fx](PopupFx::Action a) { fx->ShowFeedbackFX(true, std::move(a)); },
         fx->m_positiveFeedback.Get(), 0.8f},
        {"negative", [fx](PopupFx::Action a) { fx->ShowFeedbackFX(false, std::move(a)); },
         fx->m_negativeFeedback.Get(), 1.2f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int completions = 0;
        c.show([&completions] { ++completions; });
        EXPECT_TRUE(c.played->IsPlaying());
        // Brackets the due time: for the 0.5 s confetti the checks fall at 0.4 s, 0.6 s and 1.6 s,
        // the last one catching a repeated callback.
        world.StepSeconds(c.duration - 0.1f);
        EXPECT_EQ(completions, 0);
        world.StepSeconds(0.2f);
        EXPECT_EQ(completions, 1);
        world.StepSeconds(1.f);
        EXPECT_EQ(completions, 1) << "once";
    }
    fx->ShowConfetti(nullptr); // no completion: nothing to call
    world.StepSeconds(1.f);
    EXPECT_FALSE(world.Log().Contains(engine::LogLevel::Exception, ""));
}

TEST_F(OverlaysTest, ADestroyedOverlayDropsItsPendingCompletion)
{
    auto* fx = Add<PopupFx>("Fx");
    fx->m_negativeFeedback = Effect(fx, "Negative", 1.f);
    bool called = false;
    fx->ShowFeedbackFX(false, [&called] { called = true; });
    // The object goes while the 1 s effect is still pending, and the 1.5 s step then passes the
    // moment the callback would have come.
    engine::Object::Destroy(fx->GetSceneObject());
    world.StepSeconds(1.5f);
    EXPECT_FALSE(called);
}

TEST_F(OverlaysTest, AMissingEffectIsReportedAndTheFlowGoesOn)
{
    auto* fx = Add<PopupFx>("Fx");
    bool called = false;
    // No effect is assigned, so there is no duration to wait for and the completion must arrive
    // within a single step.
    fx->ShowConfettiDuo([&called] { called = true; });
    world.Step();
    EXPECT_TRUE(called);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "PopupFx: m_confettiDuo is not set"));
}

TEST_F(OverlaysTest, TutorialSetsItsIdWhenItOpens)
{
    auto* tutorial = Add<PopupTestTutorial>("Tutorial");
    auto* animator = tutorial->GetSceneObject()->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // Starts at 5, which is neither of the ids expected later (1 and 0), so an unwanted or missing
    // write shows up.
    controller->parameters.push_back(
        {PopupTestTutorial::TutorialIdParameter, engine::AnimatorController::ParameterType::Int, 5.f});
    animator->SetController(controller);
    tutorial->m_animator = animator;
    tutorial->Close();

    tutorial->InitializeTutorial(false);
    EXPECT_EQ(animator->GetInteger("tutorial_id"), 5) << "only opening sets it";
    tutorial->Open();
    EXPECT_EQ(animator->GetInteger("tutorial_id"), 1);
    tutorial->InitializeTutorial(true);
    tutorial->Open();
    EXPECT_EQ(animator->GetInteger("tutorial_id"), 0);
}

} // namespace
