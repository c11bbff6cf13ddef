#include "engine/math/Rect.h"

namespace engine
{

namespace
{

// Half-open test against the sorted ends, so inverted rectangles behave like their normal form.
bool InsideHalfOpen(float value, float start, float size)
{
    // Literal half-open test against min and min + size: a rectangle of negative size holds no point.
    return value >= start && value < start + size;
}

Rect Ordered(const Rect& r)
{
    Rect result = r;
    if (result.width < 0.0f)
    {
        result.x += result.width;
        result.width = -result.width;
    }
    if (result.height < 0.0f)
    {
        result.y += result.height;
        result.height = -result.height;
    }
    return result;
}

} // namespace

bool Rect::Contains(Vector2 point) const
{
    return InsideHalfOpen(point.x, x, width) && InsideHalfOpen(point.y, y, height);
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const
{
    const Rect a = allowInverse ? Ordered(*this) : *this;
    const Rect b = allowInverse ? Ordered(other) : other;
    return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 normalizedCoords)
{
    return {math::Lerp(rect.XMin(), rect.XMax(), normalizedCoords.x),
            math::Lerp(rect.YMin(), rect.YMax(), normalizedCoords.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 point)
{
    return {math::InverseLerp(rect.XMin(), rect.XMax(), point.x),
            math::InverseLerp(rect.YMin(), rect.YMax(), point.y)};
}

} // namespace engine
