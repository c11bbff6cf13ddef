#pragma once

#include "crafting/model/GameStep.h"
#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"

/// The step machine of the crafted model. For now it holds the step, the play flag and the two events
/// the screens read; the per-frame work and the transitions come with the crafting work.
class ModelController : public engine::Component
{
  public:
    /// The current step; the setter raises OnStepChanged after storing.
    GameStep Step() const { return _step; }
    void SetStep(GameStep step)
    {
        _step = step;
        OnStepChanged.Invoke();
    }
    /// The current step; the setter stores without a notice.
    GameStep CurrentStep() const { return _step; }
    void SetCurrentStep(GameStep step) { _step = step; }

    /// Set on the first growing frame of a level.
    bool StartedPlay() const { return m_startedPlay; }
    void SetStartedPlay(bool started) { m_startedPlay = started; }

    /// Raised after every progress report of the current step.
    engine::SceneEvent<> onProgressChanged;
    /// Raised whenever the step changes through the Step setter or a transition.
    engine::SceneEvent<> OnStepChanged;

  private:
    GameStep _step = GameStep::IncreaseSize;
    bool m_startedPlay = false;
};
