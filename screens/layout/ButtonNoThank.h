#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/object/Component.h"

/// The decline button of the reward offers: it shows itself late, so the offer is read first.
class ButtonNoThank : public engine::Component
{
  public:
    /// Scaled seconds the button stays hidden after its object becomes active.
    static constexpr float ShowDelay = 1.5f;

    static void RegisterFields(engine::TypeBuilder<ButtonNoThank>& t);

  protected:
    void OnEnable() override;
};
