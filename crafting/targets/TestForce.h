#pragma once

#include "engine/object/Component.h"

namespace engine
{
template <typename T> class TypeBuilder;
}

/// Debug pusher: each release of the primary button pushes the rigid body under the pointer along the
/// main camera's ray, freeing it first when kinematic.
class TestForce : public engine::Component
{
  public:
    /// Impulse of the push, newton-seconds.
    float m_force = 1.f;

    static void RegisterFields(engine::TypeBuilder<TestForce>& t);

  protected:
    void OnUpdate() override;
};
