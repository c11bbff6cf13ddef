/*
 * Runs the splash on one number, phase, which a tween drives from 0 to 1 and ApplyPhase turns into
 * opacity and title size. Initialize resets the state and starts IEShow, which starts the tween
 * and then waits frame by frame for the finished flag set at the tween's end. The splash object
 * stays active after that, until DeInitialize is called.
 */
#include "core/startup/SplashScreenController.h"

#include "engine/math/MathUtil.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace
{
// Shares of the screen time spent fading in and fading out.
constexpr float FadeIn = 0.2f;
constexpr float FadeOut = 0.2f;
constexpr float TitleStartScale = 0.8f;
} // namespace

void SplashScreenController::RegisterFields(engine::TypeBuilder<SplashScreenController>& t)
{
    t.Field("m_screenTime", &SplashScreenController::m_screenTime);
    t.Field("m_canvasGroup", &SplashScreenController::m_canvasGroup);
    t.Field("m_title", &SplashScreenController::m_title);
    t.Method("OnSplashFinished", &SplashScreenController::OnSplashFinished);
}

void SplashScreenController::Initialize()
{
    GetSceneObject()->SetActive(true);
    // The resets must come before the routine: a finished left true from an earlier run would end
    // its wait after one frame, and the tween starts from the current phase.
    finished = false;
    ApplyPhase(0);
    m_routine = StartRoutine(IEShow());
}

void SplashScreenController::DeInitialize()
{
    if (m_routine)
        StopRoutine(m_routine);
    m_routine = {};
    KillAnimation();
    GetSceneObject()->SetActive(false);
}

void SplashScreenController::OnSplashFinished()
{
    finished = true;
}

void SplashScreenController::OnDestroy()
{
    // The tween's callbacks hold this, so the tween must not outlive the component.
    KillAnimation();
}

void SplashScreenController::KillAnimation()
{
    engine::Tweens::Kill(engine::TweenId(this));
}

void SplashScreenController::ApplyPhase(float value)
{
    phase = value;
    if (engine::CanvasGroup* group = m_canvasGroup.Get())
    {
        // The lower of the two ramps wins: at phase 0.1 in is 0.5 and out is 4.5, so alpha is 0.5;
        // at phase 0.5 both are 2.5 and the clamp gives 1.
        const float in = FadeIn > 0 ? value / FadeIn : 1.f;
        const float out = FadeOut > 0 ? (1.f - value) / FadeOut : 1.f;
        group->SetAlpha(engine::math::Clamp01(std::min(in, out)));
    }
    if (engine::RectTransform* title = m_title.Get())
    {
        const float grown = engine::math::Clamp01(FadeIn > 0 ? value / FadeIn : 1.f);
        const float scale = TitleStartScale + (1.f - TitleStartScale) * grown;
        title->SetLocalScale({scale, scale, 1.f});
    }
}

engine::Routine SplashScreenController::IEShow()
{
    KillAnimation();
    // Linear, so the phase is the share of the screen time gone; scaled time, so a paused game holds it.
    engine::Tweens::To([this] { return phase; }, [this](float v) { ApplyPhase(v); }, 1.f, m_screenTime)
        ->SetEase(engine::Ease::Linear)
        .SetId(engine::TweenId(this))
        .SetTarget(this)
        .OnComplete([this] { OnSplashFinished(); });
    // This first wait is unconditional, so the handle is cleared below only after Initialize has
    // stored it.
    co_await engine::WaitForNextFrame();
    while (!finished)
        co_await engine::WaitForNextFrame();
    m_routine = {};
}
