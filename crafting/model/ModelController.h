#pragma once

#include "crafting/model/GameStep.h"
#include "crafting/model/ModelView.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

#include <functional>
#include <utility>
#include <vector>

/// The step machine of the crafted model. So far only what the tools and views call: the model of the
/// level, its step, the skin forwards and the "new model" event; the per-frame step work and the
/// transitions' side effects come with the level road.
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

    /// Forwarded to the current model when there is one (the colour and pattern skin views).
    void SetPaintColor(const engine::Color& color);
    void SetPartern(engine::Texture* texture);
    /// Moves on to the next step (Test is the last) and raises OnStepChanged.
    void NextStep();

    /// Listeners of "a new model instance was set up" and of "the step changed"; ids for removal.
    int AddOnCurrentModelGenerated(std::function<void()> listener);
    void RemoveOnCurrentModelGenerated(int id);
    int AddOnStepChanged(std::function<void()> listener);
    void RemoveOnStepChanged(int id);
    /// Raises OnCurrentModelGenerated (the model's show does, once the new instance is set up).
    void RaiseCurrentModelGenerated();

    static void RegisterFields(engine::TypeBuilder<ModelController>& t);

    engine::Ref<ModelView> currentModel;

  private:
    using Listeners = std::vector<std::pair<int, std::function<void()>>>;
    static void Raise(const Listeners& listeners);

    GameStep _step = GameStep::IncreaseSize;
    Listeners m_onCurrentModelGenerated;
    Listeners m_onStepChanged;
    int m_nextListener = 0;
};
