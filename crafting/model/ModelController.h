#pragma once

#include "crafting/model/GameStep.h"
#include "crafting/model/ModelView.h"
#include "engine/content/SceneEvent.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

/// The step machine of the crafted model. So far what the tools, views and screens call: the model of
/// the level, its step, the play flag, the skin forwards and the events; the per-frame step work and
/// the transitions' side effects come with the level road.
class ModelController : public engine::Component
{
  public:
    ModelView* CurrentModel() const { return currentModel.Get(); }
    /// The current step; the setter stores it and raises OnStepChanged.
    GameStep Step() const { return _step; }
    void SetStep(GameStep step);
    /// The current step; its setter stores without raising.
    GameStep CurrentStep() const { return _step; }
    void SetCurrentStep(GameStep step) { _step = step; }

    /// Set on the first growing frame of a level.
    bool StartedPlay() const { return m_startedPlay; }
    void SetStartedPlay(bool started) { m_startedPlay = started; }

    /// Forwarded to the current model when there is one (the colour and pattern skin views).
    void SetPaintColor(const engine::Color& color);
    void SetPartern(engine::Texture* texture);
    /// Moves on to the next step (Test is the last) and raises OnStepChanged.
    void NextStep();

    /// Raised after every progress report of the current step.
    engine::SceneEvent<> onProgressChanged;
    /// Raised whenever the step changes through the Step setter or a transition.
    engine::SceneEvent<> OnStepChanged;
    /// Raised once a new model instance is set up (the model's show raises it).
    engine::SceneEvent<> OnCurrentModelGenerated;

    static void RegisterFields(engine::TypeBuilder<ModelController>& t);

    engine::Ref<ModelView> currentModel;

  private:
    GameStep _step = GameStep::IncreaseSize;
    bool m_startedPlay = false;
};
