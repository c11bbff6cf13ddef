#pragma once

#include "crafting/model/GameStep.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// One help text of the in-level screen, shown in its step only.
class HelpTexElement : public engine::Component
{
  public:
    /// Activates the element's object exactly when step is its gameStep.
    void Setup(GameStep step);

    static void RegisterFields(engine::TypeBuilder<HelpTexElement>& t);

    GameStep gameStep = GameStep::IncreaseSize;
};
