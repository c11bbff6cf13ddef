#pragma once

#include "crafting/model/GameStep.h"
#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/menu/HelpTexElement.h"

#include <vector>

/// The per-step help texts of the in-level screen.
class HelpTextView : public engine::Component
{
  public:
    /// Shows exactly the elements of step (none when no element has it).
    void SetStep(GameStep step);

    static void RegisterFields(engine::TypeBuilder<HelpTextView>& t);

    std::vector<engine::Ref<HelpTexElement>> elements;
};
