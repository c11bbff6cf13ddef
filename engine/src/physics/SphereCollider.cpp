/*
 * Stores a sphere's centre and radius and registers both as fields; each setter invalidates the
 * shape, which was built from the old values.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/TypeBuilder.h"

namespace engine
{

void SphereCollider::SetCenter(const Vector3& center)
{
    m_center = center;
    InvalidateShape();
}

void SphereCollider::SetRadius(float radius)
{
    m_radius = radius;
    InvalidateShape();
}

void SphereCollider::RegisterFields(TypeBuilder<SphereCollider>& type)
{
    type.Field("m_center", &SphereCollider::m_center);
    type.Field("m_radius", &SphereCollider::m_radius);
}

} // namespace engine
