#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

/// A capsule collider: a cylinder with half-sphere caps along one object axis. `height` is the full
/// length cap to cap (at least twice the radius); the radius scales with the larger of the two other
/// axes of the lossy scale, the height with its own axis.
class CapsuleCollider : public Collider
{
  public:
    /// Centre in the object's space (default zero).
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);
    /// Radius before scaling, metres (default 0.5).
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    /// Full height before scaling, metres (default 2).
    float Height() const { return m_height; }
    void SetHeight(float height);
    /// Axis of the capsule: 0 x, 1 y (default), 2 z; other values are refused with an error line.
    int Direction() const { return m_direction; }
    void SetDirection(int direction);

    /// Registers the content fields.
    static void RegisterFields(TypeBuilder<CapsuleCollider>& type);

  private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace engine
