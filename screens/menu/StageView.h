#pragma once

#include "crafting/model/GameStep.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// One indicator of the stage row: shown while the step machine is in its step.
class StageView : public engine::Component
{
  public:
    /// Activates the object exactly when step is the step machine's current step.
    void UpdateView();

    static void RegisterFields(engine::TypeBuilder<StageView>& t);

    GameStep step = GameStep::IncreaseSize;
};
