/*
 * Element access, length, distance and float-to-cell conversion for an integer vector, with
 * lengths computed in doubles and narrowed to float at the end.
 */
#include "engine/math/Vector3Int.h"

#include <cassert>

namespace engine
{

int& Vector3Int::operator[](int index)
{
    assert(index >= 0 && index <= 2 && "Vector3Int index out of range");
    // With asserts compiled out, an index other than 1 or 2 reaches x, so no memory outside the
    // vector is touched.
    return index == 2 ? z : (index == 1 ? y : x);
}

int Vector3Int::operator[](int index) const
{
    assert(index >= 0 && index <= 2 && "Vector3Int index out of range");
    return index == 2 ? z : (index == 1 ? y : x);
}

float Vector3Int::Magnitude() const
{
    // In doubles: the int squares can overflow for far-apart cells.
    const double dx = x;
    const double dy = y;
    const double dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

Vector3Int Vector3Int::FloorToInt(Vector3 v)
{
    return {math::FloorToInt(v.x), math::FloorToInt(v.y), math::FloorToInt(v.z)};
}

Vector3Int Vector3Int::RoundToInt(Vector3 v)
{
    return {math::RoundToInt(v.x), math::RoundToInt(v.y), math::RoundToInt(v.z)};
}

Vector3Int Vector3Int::CeilToInt(Vector3 v)
{
    return {math::CeilToInt(v.x), math::CeilToInt(v.y), math::CeilToInt(v.z)};
}

float Vector3Int::Distance(Vector3Int a, Vector3Int b)
{
    // The cast comes before the subtraction because an int difference can overflow: 2000000000
    // minus -2000000000 is 4000000000, beyond a 32-bit int.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

} // namespace engine
