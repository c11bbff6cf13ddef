/*
 * Ties a collider component to its simulation state and answers queries about that one collider.
 * Enabling and disabling register it with PhysicsSystem, edits to the geometry only mark the shape
 * dirty, and the queries call EnsureShape before they read the shape or hand over to ShapeFactory.
 * They are const for the caller but may have to build the shape, hence the const_cast.
 */
#include "engine/physics/Collider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "physics/BulletMath.h"
#include "physics/ColliderState.h"
#include "physics/PhysicsSystem.h"
#include "physics/ShapeFactory.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine
{

Collider::Collider() : m_state(std::make_unique<ColliderState>()) {}

Collider::~Collider()
{
    // Runs while m_state still exists, since members are destroyed only after the destructor body.
    PhysicsSystem::Remove(*this);
}

void Collider::SetIsTrigger(bool trigger)
{
    if (trigger == m_isTrigger)
        return;
    m_isTrigger = trigger;
    InvalidateShape();
}

void Collider::SetMaterial(const PhysicsMaterial& material)
{
    // The negated comparisons also catch NaN, which fails every ordered comparison; isfinite is
    // still needed for infinity.
    if (!(material.friction >= 0.0f) || !(material.bounciness >= 0.0f) || !std::isfinite(material.friction) ||
        !std::isfinite(material.bounciness))
    {
        Console::LogError("Collider material: friction and bounciness must be finite and not negative");
        return;
    }
    m_material = material;
}

Rigidbody* Collider::AttachedRigidbody() const
{
    return m_state->owner.body;
}

Bounds Collider::WorldBounds() const
{
    auto& self = const_cast<Collider&>(*this);
    if (!GetTransform() || !PhysicsSystem::EnsureShape(self))
        return Bounds(GetTransform() ? GetTransform()->Position() : Vector3(), Vector3());
    btVector3 lo, hi;
    m_state->shape->getAabb(PhysicsSystem::ShapePose(*this), lo, hi);
    Bounds b;
    b.SetMinMax(bullet::FromBt(lo), bullet::FromBt(hi));
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const
{
    auto& self = const_cast<Collider&>(*this);
    // The query point itself is the fallback, so a caller that measures the distance to the result
    // gets zero.
    if (!GetTransform() || !PhysicsSystem::EnsureShape(self))
        return position;
    return ShapeFactory::ClosestPoint(self, position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const
{
    // Cleared first, so an early return does not leave an old hit with the caller.
    hit = RaycastHit{};
    auto& self = const_cast<Collider&>(*this);
    const Vector3 direction = ray.direction.Normalized();
    if (!GetTransform() || !IsActiveAndEnabled() || direction.SqrMagnitude() == 0.0f ||
        !bullet::IsFinite(ray.origin) || !(maxDistance > 0.0f) || !PhysicsSystem::EnsureShape(self))
        return false;
    // Keep the segment short: Bullet works in floats and an endless ray would lose all precision.
    const Bounds b = WorldBounds();
    // Distance to the box centre plus the length of its extents covers the whole box, and 1 is
    // slack. With the centre 10 away and extents (1, 2, 2), of length 3, the ray is cut at 14.
    const float reach = (ray.origin - b.center).Magnitude() + b.extents.Magnitude() + 1.0f;
    return ShapeFactory::Raycast(self, ray.origin, direction, std::min(maxDistance, reach), hit) &&
           hit.distance <= maxDistance;
}

void Collider::InvalidateShape()
{
    m_state->shapeDirty = true;
    PhysicsSystem::InvalidateTopology();
}

void Collider::OnEnable()
{
    PhysicsSystem::Add(*this);
}

void Collider::OnDisable()
{
    PhysicsSystem::Remove(*this);
}

void Collider::RegisterFields(TypeBuilder<Collider>& type)
{
    type.Field("m_isTrigger", &Collider::m_isTrigger);
}

} // namespace engine
