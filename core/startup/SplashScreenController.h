#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/time/Routine.h"

/// The splash: shown while its animation plays. Until the animator exists the animation counts as
/// back at its "default" state m_screenTime seconds of game time after it was shown, or as soon as
/// OnSplashFinished is called (the hook an animation event will call).
class SplashScreenController : public engine::Component
{
public:
    static void RegisterFields(engine::TypeBuilder<SplashScreenController>& t);

    /// Activates the splash and starts its routine.
    void Initialize();
    /// True while the splash routine runs.
    bool IsShow() const { return static_cast<bool>(m_routine); }
    /// Stops the routine when it runs and deactivates the splash.
    void DeInitialize();
    /// The animation is back at its "default" state.
    void OnSplashFinished();

    float m_screenTime = 2.5f;

private:
    engine::Routine IEShow();
    bool AtDefaultState() const;

    engine::RoutineHandle m_routine;
    float shownFor = 0;
    bool finished = false;
};
