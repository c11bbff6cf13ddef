/*
 * Starts a chosen particle effect and reports completion through a delayed tween sequence. The
 * public methods only pick the effect and pass its field name for the log; Play does the shared
 * work, so timing and the handling of an unset effect are the same for all of them.
 */
#include "screens/effects/PopupFx.h"

#include "engine/core/Console.h"
#include "engine/motion/Sequence.h"
#include "engine/motion/Tweens.h"

void PopupFx::Play(const engine::Ref<engine::ParticleSystem>& effect, const char* name, Action onComplete)
{
    engine::ParticleSystem* particles = effect.Get();
    float duration = 0.f;
    if (particles)
    {
        particles->Play();
        // The wait is the effect's duration value, not a check that its particles have gone: a
        // duration of 2 calls back after 2 seconds. An unset effect leaves it at 0.
        duration = particles->duration;
    }
    else
    {
        engine::Console::LogError(std::string("PopupFx: ") + name + " is not set");
    }
    // An empty sequence delayed by the effect's duration, aimed at this screen so a scene reload drops it.
    auto sequence = engine::Tweens::NewSequence();
    sequence->SetDelay(duration).SetTarget(this);
    // The callback is optional; without one the effect plays and nothing is reported.
    if (onComplete)
        sequence->OnComplete(std::move(onComplete));
}

void PopupFx::ShowShortFireworks(Action onComplete)
{
    Play(m_fireworks, "m_fireworks", std::move(onComplete));
}

void PopupFx::ShowConfetti(Action onComplete)
{
    Play(m_confetti, "m_confetti", std::move(onComplete));
}

void PopupFx::ShowConfettiDuo(Action onComplete)
{
    Play(m_confettiDuo, "m_confettiDuo", std::move(onComplete));
}

void PopupFx::ShowFeedbackFX(bool isPositive, Action onComplete)
{
    // Exactly one branch runs, so onComplete is moved only once.
    if (isPositive)
        Play(m_positiveFeedback, "m_positiveFeedback", std::move(onComplete));
    else
        Play(m_negativeFeedback, "m_negativeFeedback", std::move(onComplete));
}

void PopupFx::RegisterFields(engine::TypeBuilder<PopupFx>& t)
{
    t.Field("m_fireworks", &PopupFx::m_fireworks);
    t.Field("m_confetti", &PopupFx::m_confetti);
    t.Field("m_confettiDuo", &PopupFx::m_confettiDuo);
    t.Field("m_positiveFeedback", &PopupFx::m_positiveFeedback);
    t.Field("m_negativeFeedback", &PopupFx::m_negativeFeedback);
}
