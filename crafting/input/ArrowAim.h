#pragma once

#include "crafting/input/BaseAim.h"
#include "engine/content/TypeBuilder.h"

/// An arrow from the ball along the direction, as long as the force.
class ArrowAim : public BaseAim
{
  public:
    void Show(const engine::Vector3& from, const engine::Vector3& direction, float forceFactor,
              float multiplier) override;

    static void RegisterFields(engine::TypeBuilder<ArrowAim>& t);
};
