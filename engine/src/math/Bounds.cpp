/*
 * Grows and queries an axis-aligned box kept as a center and extents, where extents are half the
 * size. The queries work on the corners from Min() and Max() and count the surface as part of the
 * box.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace engine
{

void Bounds::Encapsulate(Vector3 point)
{
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    // Two opposite corners are enough, since the box that spans them holds the other six.
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

void Bounds::Expand(float amount)
{
    // The amount is added to the full size, so half goes to each side: 2 adds 1 to each extent.
    const float half = amount * 0.5f;
    extents += Vector3(half, half, half);
}

void Bounds::Expand(Vector3 amount)
{
    extents += amount * 0.5f;
}

bool Bounds::Contains(Vector3 point) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

// Boxes overlap when their ranges meet on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& other) const
{
    const Vector3 aMin = Min(), aMax = Max();
    const Vector3 bMin = other.Min(), bMax = other.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

// Narrows the ray's range to the part between the two planes of each axis and misses once that
// range is empty. For a box from -1 to 1, origin -3 and direction 1 give 2 to 4 on that axis.
bool Bounds::IntersectRay(const Ray& ray, float* distance) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    float tNear = -math::Infinity;
    float tFar = math::Infinity;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        if (direction == 0.0f)
        {
            // Parallel to this slab: either always inside it or never.
            if (origin < lo[axis] || origin > hi[axis])
            {
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction meets the upper plane first.
        if (t0 > t1)
        {
            std::swap(t0, t1);
        }
        tNear = math::Max(tNear, t0);
        tFar = math::Min(tFar, t1);
        if (tNear > tFar)
        {
            return false;
        }
    }
    // The whole box lies behind the origin.
    if (tFar < 0.0f)
    {
        return false;
    }
    // Written on a hit only, in multiples of the direction's length; 0 when the ray starts inside.
    if (distance)
    {
        *distance = math::Max(tNear, 0.0f);
    }
    return true;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const
{
    return Vector3::Min(Vector3::Max(point, Min()), Max());
}

// Zero for a point inside, because ClosestPoint returns that point unchanged.
float Bounds::SqrDistance(Vector3 point) const
{
    return (ClosestPoint(point) - point).SqrMagnitude();
}

} // namespace engine
