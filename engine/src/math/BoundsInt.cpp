/*
 * Tests whether an integer point lies in a box that includes its start and excludes its end on
 * each axis.
 */
#include "engine/math/BoundsInt.h"

namespace engine
{

namespace
{

// A negative size reaches back from start: start 5 with size -2 covers 3 and 4. Size 0 covers
// nothing.
bool InsideHalfOpen(int value, int start, int size)
{
    const int low = size < 0 ? start + size : start;
    const int high = size < 0 ? start : start + size;
    return value >= low && value < high;
}

} // namespace

bool BoundsInt::Contains(Vector3Int point) const
{
    return InsideHalfOpen(point.x, position.x, size.x) && InsideHalfOpen(point.y, position.y, size.y) &&
           InsideHalfOpen(point.z, position.z, size.z);
}

} // namespace engine
