#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace engine
{
class CanvasGroup;
class RectTransform;
} // namespace engine

/// The splash: shown while its animation plays. The animation is a tween of m_screenTime seconds of
/// game time that fades the splash in and out and grows its title; its end calls OnSplashFinished.
class SplashScreenController : public engine::Component
{
  public:
    static void RegisterFields(engine::TypeBuilder<SplashScreenController>& t);

    /// Activates the splash and starts its routine.
    void Initialize();
    /// True while the splash routine runs.
    bool IsShow() const { return static_cast<bool>(m_routine); }
    /// Stops the routine and the animation when they run and deactivates the splash.
    void DeInitialize();
    /// The animation is back at its resting state.
    void OnSplashFinished();

    /// Seconds of game time the splash shows.
    float m_screenTime = 2.5f;
    /// Faded in at the start and out at the end (optional).
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    /// Grows to its full size while the splash fades in (optional).
    engine::Ref<engine::RectTransform> m_title;

  protected:
    void OnDestroy() override;

  private:
    engine::Routine IEShow();
    void ApplyPhase(float phase);
    void KillAnimation();

    engine::RoutineHandle m_routine;
    float phase = 0;
    bool finished = false;
};
