/*
 * Holds a box's centre and size, invalidating the shape whenever either is set, and registers both
 * fields by name with the type builder.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/TypeBuilder.h"

namespace engine
{

void BoxCollider::SetCenter(const Vector3& center)
{
    m_center = center;
    InvalidateShape();
}

void BoxCollider::SetSize(const Vector3& size)
{
    m_size = size;
    InvalidateShape();
}

void BoxCollider::RegisterFields(TypeBuilder<BoxCollider>& type)
{
    type.Field("m_center", &BoxCollider::m_center);
    type.Field("m_size", &BoxCollider::m_size);
}

} // namespace engine
