#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine
{

/// Plane of the points p with Dot(normal, p) + distance = 0; the normal side is the positive side.
struct Plane
{
    /// Unit normal (normalized by the constructors).
    Vector3 normal;
    /// Signed offset: minus the distance of the plane from the origin along normal.
    float distance = 0.0f;

    /// Degenerate plane (zero normal).
    constexpr Plane() = default;
    /// Plane with the given normal (normalized here) through point.
    Plane(Vector3 inNormal, Vector3 inPoint);
    /// Plane with the given normal (normalized here) and offset.
    Plane(Vector3 inNormal, float d);
    /// Plane through three points; normal = normalize(cross(b - a, c - a)).
    Plane(Vector3 a, Vector3 b, Vector3 c);

    /// Signed distance of point from the plane, positive on the normal side.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// True when point is strictly on the normal side.
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    /// True when both points are strictly on the normal side, or both are not.
    bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
    /// Foot of the perpendicular from point onto the plane.
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
    /// Turns the plane round (normal and distance negated).
    void Flip()
    {
        normal = -normal;
        distance = -distance;
    }
    /// The plane turned round.
    Plane Flipped() const;
    /// Moves the plane by translation.
    void Translate(Vector3 translation) { distance -= Vector3::Dot(normal, translation); }
    /// The plane moved by translation.
    static Plane Translate(Plane plane, Vector3 translation);
    /// Distance along the ray to the plane in enter (negative when behind the origin); true when it is
    /// ahead (> 0). False with enter = 0 when the ray runs parallel (direction . normal approximately 0).
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace engine
