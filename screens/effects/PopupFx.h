#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/motion/ParticleSystem.h"
#include "engine/object/Ref.h"
#include "screens/popups/Popup.h"

#include <functional>

/// The effects overlay: plays one particle effect and calls back after the effect's duration. It stays
/// active; its operations do not open it.
class PopupFx : public Popup
{
  public:
    using Action = std::function<void()>;

    void ShowShortFireworks(Action onComplete);
    virtual void ShowConfetti(Action onComplete);
    void ShowConfettiDuo(Action onComplete);
    /// The positive effect when isPositive, else the negative one.
    void ShowFeedbackFX(bool isPositive, Action onComplete);

    static void RegisterFields(engine::TypeBuilder<PopupFx>& t);

    engine::Ref<engine::ParticleSystem> m_fireworks;
    engine::Ref<engine::ParticleSystem> m_confetti;
    engine::Ref<engine::ParticleSystem> m_confettiDuo;
    engine::Ref<engine::ParticleSystem> m_positiveFeedback;
    engine::Ref<engine::ParticleSystem> m_negativeFeedback;

  private:
    /// Plays the effect and runs onComplete after its duration (scaled time); a missing effect is
    /// logged and calls back at once, so the caller's flow goes on.
    void Play(const engine::Ref<engine::ParticleSystem>& effect, const char* name, Action onComplete);
};
