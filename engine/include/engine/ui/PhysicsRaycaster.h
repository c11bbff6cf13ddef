#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/RaycastResult.h"

#include <optional>

namespace engine
{

template <typename T> class TypeBuilder;

/// Put on an object with a Camera: the event system then also sends pointer events to the objects
/// of the 3D colliders that camera's ray through the pointer hits (after every interface element).
class PhysicsRaycaster : public Component
{
  public:
    /// Layers the ray can hit (bit i: layer i).
    int EventMask() const { return m_eventMask; }
    void SetEventMask(int mask) { m_eventMask = mask; }
    /// Longest ray, world units.
    float MaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float d) { m_maxDistance = d; }

    /// The nearest collider under a screen point, or none (also when there is no camera here).
    std::optional<RaycastResult> Raycast(Vector2 screenPoint) const;

    static void RegisterFields(TypeBuilder<PhysicsRaycaster>& t);

  private:
    int m_eventMask = ~(1 << 2);
    float m_maxDistance = 1000.f;
};

} // namespace engine
