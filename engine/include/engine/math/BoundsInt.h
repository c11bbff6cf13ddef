#pragma once

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace engine
{

/// Axis-aligned integer box: position is the min corner, max = position + size; == is exact.
struct BoundsInt
{
    /// Min corner.
    Vector3Int position;
    /// Size per axis.
    Vector3Int size;

    /// The empty box at the origin.
    constexpr BoundsInt() = default;
    /// Box from min corner and size.
    constexpr BoundsInt(Vector3Int position_, Vector3Int size_) : position(position_), size(size_) {}

    /// Min corner (position).
    constexpr Vector3Int Min() const { return position; }
    /// Moves the min corner, keeping the max corner.
    constexpr void SetMin(Vector3Int v)
    {
        const Vector3Int oldMax = Max();
        position = v;
        size = oldMax - v;
    }
    /// position + size.
    constexpr Vector3Int Max() const { return position + size; }
    /// Moves the max corner, keeping the min corner.
    constexpr void SetMax(Vector3Int v) { size = v - position; }
    /// position + size / 2, in floats.
    constexpr Vector3 Center() const
    {
        return static_cast<Vector3>(position) + static_cast<Vector3>(size) * 0.5f;
    }

    /// Half-open test: low end <= p < high end on every axis (ends sorted for negative sizes).
    bool Contains(Vector3Int point) const;
};

/// Exact equality.
constexpr bool operator==(const BoundsInt& a, const BoundsInt& b)
{
    return a.position == b.position && a.size == b.size;
}
/// Exact inequality.
constexpr bool operator!=(const BoundsInt& a, const BoundsInt& b)
{
    return !(a == b);
}

} // namespace engine
