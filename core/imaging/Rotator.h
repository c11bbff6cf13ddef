#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Spins its object in local space: rotary x speed x frame seconds x 100 degrees per frame.
class Rotator : public engine::Component
{
  public:
    /// Multiplier of the spin.
    float speed = 0.f;
    /// Euler degrees of the spin per unit of speed.
    engine::Vector3 rotary;

    static void RegisterFields(engine::TypeBuilder<Rotator>& t);

  protected:
    void OnUpdate() override;
};
