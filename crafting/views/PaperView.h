#pragma once

#include "engine/object/Component.h"

/// The paper roll view of the size step.
class PaperView : public engine::Component
{
  public:
    /// Hides the paper roll (its object).
    virtual void Hide();
};
