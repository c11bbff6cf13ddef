#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"

#include <memory>

namespace engine
{

class Rigidbody;
template <typename T> class TypeBuilder;
struct ColliderState;

/// Base of the collision shapes. A collider takes part in the physics while it is enabled on an active
/// object; it moves with the nearest enabled rigid body on its object or a parent, else it is static and
/// follows its transform (read before each step). The shape is scaled by the transform's lossy scale.
/// Triggers report overlaps instead of colliding.
class Collider : public Component
{
  public:
    Collider();
    ~Collider() override;

    /// Trigger colliders only report overlaps (default false).
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Friction and bounciness of the surface.
    const PhysicsMaterial& Material() const { return m_material; }
    /// Sets the material; negative or non-finite values are refused with an error line.
    void SetMaterial(const PhysicsMaterial& material);

    /// The rigid body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// World-space box around the shape (the empty box at the transform when the collider has no shape).
    Bounds WorldBounds() const;
    /// The point of the shape nearest to a world point (the point itself when it lies inside a box,
    /// sphere or capsule; mesh colliders answer the nearest point of their triangles).
    Vector3 ClosestPoint(const Vector3& position) const;
    /// Casts a ray against this collider alone, whatever its layer, trigger flag or other colliders.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = math::Infinity) const;

    /// Registers the content fields shared by every collider.
    static void RegisterFields(TypeBuilder<Collider>& type);

    /// Private simulation state (engine internals only).
    ColliderState& State() const { return *m_state; }
    /// Marks the shape for a rebuild before its next use (subclasses call it when a parameter changes).
    void InvalidateShape();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool m_isTrigger = false;
    PhysicsMaterial m_material;
    std::unique_ptr<ColliderState> m_state;
};

} // namespace engine
