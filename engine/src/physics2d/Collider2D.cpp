/*
 * Registers 2D colliders for contact detection while they are enabled, and supplies default
 * bounds.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/Transform.h"
#include "physics2d/Contacts2D.h"

namespace engine
{

// The bounds are a point at the offset without extent, so the contact test finds no overlap unless
// a derived class overrides this.
Bounds Collider2D::WorldBounds() const
{
    const Transform* t = GetTransform();
    return Bounds(t ? t->TransformPoint(Vector3(m_offset.x, m_offset.y, 0.f)) : Vector3(), Vector3());
}

void Collider2D::OnEnable()
{
    contacts2d::Add(this);
}

void Collider2D::OnDisable()
{
    contacts2d::Remove(this);
}

void Collider2D::RegisterFields(TypeBuilder<Collider2D>& type)
{
    type.Property("offset", &Collider2D::Offset, &Collider2D::SetOffset);
    type.Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger);
}

} // namespace engine
