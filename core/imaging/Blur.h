#pragma once

#include "engine/math/Color.h"
#include "engine/object/Component.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Blur values of the sprite on its own object, written into the sprite renderer's property block.
class Blur : public engine::Component
{
  public:
    /// "_Color".
    engine::Color color = engine::Color::White();
    /// "_Width".
    float width = 0.f;
    /// "_Strength".
    float strength = 0.f;

    /// Copies the three values into the sprite renderer's property block.
    void Apply();

    static void RegisterFields(engine::TypeBuilder<Blur>& t);

  protected:
    void OnEnable() override;
};
