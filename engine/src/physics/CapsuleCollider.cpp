/*
 * Setters for a capsule's dimensions store the new value and mark the shape dirty through
 * InvalidateShape, so no Bullet shape is built in the setter itself.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"

namespace engine
{

void CapsuleCollider::SetCenter(const Vector3& center)
{
    m_center = center;
    InvalidateShape();
}

void CapsuleCollider::SetRadius(float radius)
{
    m_radius = radius;
    InvalidateShape();
}

void CapsuleCollider::SetHeight(float height)
{
    m_height = height;
    InvalidateShape();
}

void CapsuleCollider::SetDirection(int direction)
{
    // An axis index outside 0..2 is logged and dropped, which leaves both the stored direction and
    // the dirty flag as they were.
    if (direction < 0 || direction > 2)
    {
        Console::LogError("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z)");
        return;
    }
    m_direction = direction;
    InvalidateShape();
}

void CapsuleCollider::RegisterFields(TypeBuilder<CapsuleCollider>& type)
{
    type.Field("m_center", &CapsuleCollider::m_center);
    type.Field("m_radius", &CapsuleCollider::m_radius);
    type.Field("m_height", &CapsuleCollider::m_height);
    type.Field("m_direction", &CapsuleCollider::m_direction);
}

} // namespace engine
