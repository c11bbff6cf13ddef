#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine
{

class Collider;
class Rigidbody;

/// What a ray or sphere cast hit. The pointers are for same-frame use only.
struct RaycastHit
{
    /// World point of the hit (for a sphere cast: the touching point on the surface).
    Vector3 point;
    /// World surface normal at the hit, unit length, facing the caster.
    Vector3 normal;
    /// Distance from the cast origin along its direction to the hit (the sphere centre's travel for a sphere
    /// cast).
    float distance = 0.0f;
    /// The collider hit, or null when nothing was hit.
    Collider* collider = nullptr;
    /// The rigid body the collider is attached to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// Index of the triangle hit on a triangle-mesh collider; -1 for every other shape.
    int triangleIndex = -1;
    /// Barycentric coordinates of the hit in its triangle (zero when not a triangle-mesh hit).
    Vector3 barycentricCoordinate;
    /// Texture coordinate of uv channel 0 at the hit (triangle-mesh hits with that channel; else zero).
    Vector2 textureCoord;
    /// Texture coordinate of uv channel 1 at the hit (triangle-mesh hits with that channel; else zero).
    Vector2 textureCoord2;
};

} // namespace engine
