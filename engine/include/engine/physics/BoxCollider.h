#pragma once

#include "engine/physics/Collider.h"

namespace engine
{

/// A box collider in its object's space. A size of (nearly) zero on any axis, or a non-finite one, gives
/// no shape (logged once per change).
class BoxCollider : public Collider
{
  public:
    /// Centre of the box in the object's space (default zero).
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);
    /// Full size in the object's space before scaling (default (1, 1, 1)); negative axes count as positive.
    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size);

    /// Registers the content fields.
    static void RegisterFields(TypeBuilder<BoxCollider>& type);

  private:
    Vector3 m_center;
    Vector3 m_size = Vector3::One();
};

} // namespace engine
