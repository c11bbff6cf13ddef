/*
 * Builds planes as a unit normal and a distance such that Dot(normal, p) + distance is zero on the
 * plane, and intersects rays with them.
 */
#include "engine/math/Plane.h"

namespace engine
{

Plane::Plane(Vector3 inNormal, Vector3 inPoint)
    : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint))
{
}

Plane::Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a))
{
}

Plane Plane::Flipped() const
{
    Plane p = *this;
    p.Flip();
    return p;
}

Plane Plane::Translate(Plane plane, Vector3 translation)
{
    plane.Translate(translation);
    return plane;
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (math::Approximately(along, 0.0f))
    {
        enter = 0.0f;
        return false;
    }
    // For normal (0, 1, 0) and distance -2, a ray upwards from the origin gives 2 / 1 = 2. A plane
    // behind the ray leaves a negative enter and returns false.
    enter = toPlane / along;
    return enter > 0.0f;
}

} // namespace engine
