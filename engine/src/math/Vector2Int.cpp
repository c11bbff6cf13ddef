/*
 * Provides indexing, length, distance and rounding for integer grid vectors, with lengths worked
 * out in double precision.
 */
#include "engine/math/Vector2Int.h"

#include <cassert>

namespace engine
{

int& Vector2Int::operator[](int index)
{
    assert((index == 0 || index == 1) && "Vector2Int index out of range");
    return index == 1 ? y : x;
}

int Vector2Int::operator[](int index) const
{
    assert((index == 0 || index == 1) && "Vector2Int index out of range");
    return index == 1 ? y : x;
}

float Vector2Int::Magnitude() const
{
    // In doubles: the int squares can overflow for far-apart cells.
    const double dx = x;
    const double dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// Rounds each axis towards negative infinity, so -0.5 falls in cell -1 and cells keep equal size
// across zero.
Vector2Int Vector2Int::FloorToInt(Vector2 v)
{
    return {math::FloorToInt(v.x), math::FloorToInt(v.y)};
}
Vector2Int Vector2Int::RoundToInt(Vector2 v)
{
    return {math::RoundToInt(v.x), math::RoundToInt(v.y)};
}
Vector2Int Vector2Int::CeilToInt(Vector2 v)
{
    return {math::CeilToInt(v.x), math::CeilToInt(v.y)};
}

float Vector2Int::Distance(Vector2Int a, Vector2Int b)
{
    // The cast comes before the subtraction: 2000000000 minus -2000000000 does not fit an int.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

} // namespace engine
