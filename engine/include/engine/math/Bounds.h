#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine
{

/// Axis-aligned box as centre and half-extents; min = center - extents, max = center + extents.
struct Bounds
{
    /// Centre point.
    Vector3 center;
    /// Half the size on each axis.
    Vector3 extents;

    /// The empty box at the origin.
    constexpr Bounds() = default;
    /// Box from its centre and full size.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    /// Full size, 2 * extents.
    constexpr Vector3 Size() const { return extents * 2.0f; }
    /// Changes the size, keeping the centre.
    constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
    /// center - extents.
    constexpr Vector3 Min() const { return center - extents; }
    /// Moves the min corner, keeping the max corner.
    constexpr void SetMin(Vector3 v) { SetMinMax(v, Max()); }
    /// center + extents.
    constexpr Vector3 Max() const { return center + extents; }
    /// Moves the max corner, keeping the min corner.
    constexpr void SetMax(Vector3 v) { SetMinMax(Min(), v); }
    /// Box spanning min to max.
    constexpr void SetMinMax(Vector3 min, Vector3 max)
    {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    /// Grows the box to include point.
    void Encapsulate(Vector3 point);
    /// Grows the box to include another box.
    void Encapsulate(const Bounds& other);
    /// Grows the size by amount on every axis (extents by half of it).
    void Expand(float amount);
    /// Grows the size by amount per axis (extents by half of it).
    void Expand(Vector3 amount);

    /// True when min <= point <= max on every axis (faces included).
    bool Contains(Vector3 point) const;
    /// True when the boxes touch or overlap.
    bool Intersects(const Bounds& other) const;
    /// True when the ray meets the box ahead of its origin; distance (when given) is the entry distance
    /// along the ray, 0 when the origin is inside. Unchanged on false.
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
    /// Point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    /// Squared distance from point to the box (0 inside).
    float SqrDistance(Vector3 point) const;
};

/// Approximate equality of centre and extents (as Vector3).
constexpr bool operator==(const Bounds& a, const Bounds& b)
{
    return a.center == b.center && a.extents == b.extents;
}
/// Negation of ==.
constexpr bool operator!=(const Bounds& a, const Bounds& b)
{
    return !(a == b);
}

} // namespace engine
