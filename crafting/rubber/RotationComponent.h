#pragma once

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

/// Spins its object about its own axes.
class RotationComponent : public engine::Component
{
  public:
    /// Degrees per second about the object's own x, y and z.
    engine::Vector3 m_rotationVector;

    static void RegisterFields(engine::TypeBuilder<RotationComponent>& t);

  protected:
    void OnUpdate() override;
};
