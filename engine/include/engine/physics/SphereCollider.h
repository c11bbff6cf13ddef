#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

/// A sphere collider; its radius scales with the largest axis of the lossy scale. A radius not above
/// zero or non-finite gives no shape (logged).
class SphereCollider : public Collider
{
  public:
    /// Centre in the object's space (default zero).
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);
    /// Radius before scaling, metres (default 0.5).
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    /// Registers the content fields.
    static void RegisterFields(TypeBuilder<SphereCollider>& type);

  private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

} // namespace engine
