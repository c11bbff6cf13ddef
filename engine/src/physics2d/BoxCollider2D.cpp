/*
 * Gives a 2D box collider its size, its corners and its world bounds, with the size coming from
 * the sprite when auto tiling is on.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine
{

Vector2 BoxCollider2D::EffectiveSize() const
{
    // Without a SpriteRenderer on the object, auto tiling falls back to the stored size.
    if (m_autoTiling)
        if (const SpriteRenderer* sprite = GetComponent<SpriteRenderer>())
            return sprite->DrawnSize();
    return m_size;
}

std::array<Vector2, 4> BoxCollider2D::LocalCorners() const
{
    const Vector2 half = EffectiveSize() * 0.5f;
    const Vector2 c = Offset();
    // The corners run from lower left through upper left and upper right to lower right, for a
    // positive size.
    return {Vector2(c.x - half.x, c.y - half.y), Vector2(c.x - half.x, c.y + half.y),
            Vector2(c.x + half.x, c.y + half.y), Vector2(c.x + half.x, c.y - half.y)};
}

Bounds BoxCollider2D::WorldBounds() const
{
    const Transform* t = GetTransform();
    if (!t)
        return Collider2D::WorldBounds();
    // All four corners are transformed because rotation can make any of them the extreme; the
    // first one seeds both limits.
    Vector3 lo, hi;
    bool first = true;
    for (const Vector2& c : LocalCorners())
    {
        const Vector3 w = t->TransformPoint(Vector3(c.x, c.y, 0.f));
        lo = first ? w : Vector3::Min(lo, w);
        hi = first ? w : Vector3::Max(hi, w);
        first = false;
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

void BoxCollider2D::RegisterFields(TypeBuilder<BoxCollider2D>& type)
{
    type.Property("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize);
    type.Property("autoTiling", &BoxCollider2D::AutoTiling, &BoxCollider2D::SetAutoTiling);
}

} // namespace engine
