#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace engine
{

class Collider;

/// Builds the Bullet shape of a collider and answers the queries against one collider.
class ShapeFactory
{
  public:
    /// Rebuilds the collider's shape (or leaves none, with a warning) for a lossy scale.
    static void Build(Collider& c, const Vector3& lossyScale);
    /// The shape a dynamic body uses for this collider: the convex stand-in of a triangle mesh, else the
    /// shape.
    static btCollisionShape* DynamicShape(Collider& c);
    /// The nearest point of the collider's shape to a world point (the point itself inside solids).
    static Vector3 ClosestPoint(Collider& c, const Vector3& point);
    /// Ray from `from` along unit `direction` for `length` metres against one collider.
    static bool Raycast(Collider& c, const Vector3& from, const Vector3& direction, float length,
                        RaycastHit& hit);
    /// Sphere of `radius` swept from `from` along unit `direction` for `length` metres against one collider.
    static bool SphereCast(Collider& c, const Vector3& from, const Vector3& direction, float radius,
                           float length, RaycastHit& hit);
};

} // namespace engine
