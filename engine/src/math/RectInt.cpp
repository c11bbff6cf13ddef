/*
 * Tests and clamps integer rectangles whose width or height may be negative. Low and High sort the
 * two ends of an axis first, and the high end is exclusive.
 */
#include "engine/math/RectInt.h"

namespace engine
{

namespace
{

int Low(int start, int size)
{
    return size < 0 ? start + size : start;
}
int High(int start, int size)
{
    return size < 0 ? start : start + size;
}

} // namespace

bool RectInt::Contains(Vector2Int point) const
{
    return point.x >= Low(x, width) && point.x < High(x, width) && point.y >= Low(y, height) &&
           point.y < High(y, height);
}

bool RectInt::Overlaps(const RectInt& other) const
{
    return High(other.x, other.width) > Low(x, width) && Low(other.x, other.width) < High(x, width) &&
           High(other.y, other.height) > Low(y, height) && Low(other.y, other.height) < High(y, height);
}

void RectInt::ClampToBounds(const RectInt& bounds)
{
    const int boundsMinX = Low(bounds.x, bounds.width);
    const int boundsMaxX = High(bounds.x, bounds.width);
    const int boundsMinY = Low(bounds.y, bounds.height);
    const int boundsMaxY = High(bounds.y, bounds.height);
    const int minX = math::Clamp(Low(x, width), boundsMinX, boundsMaxX);
    const int minY = math::Clamp(Low(y, height), boundsMinY, boundsMaxY);
    // The lower limit is the clamped minX, so the size cannot turn negative. With bounds 0 to 10,
    // a span of 12 to 15 becomes minX = maxX = 10, an empty rectangle on the edge.
    const int maxX = math::Clamp(High(x, width), minX, boundsMaxX);
    const int maxY = math::Clamp(High(y, height), minY, boundsMaxY);
    x = minX;
    y = minY;
    width = maxX - minX;
    height = maxY - minY;
}

} // namespace engine
