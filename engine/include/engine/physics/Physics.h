#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace engine
{

class Collider;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction
{
    UseGlobal, ///< follow Physics::QueriesHitTriggers()
    Ignore,    ///< never report triggers
    Collide    ///< always report triggers
};

/// Scene queries and world settings of the 3D physics. Each loaded scene has its own world (objects
/// kept across loads share the holder's world); queries search every world. Worlds step on the fixed
/// step of scaled time (see Engine.h): pose reads of kinematic bodies and static colliders, the
/// simulation, pose writes of dynamic bodies, joint breaks, then contact callbacks. Queries see the
/// transforms as they are when the query runs. Triangle-mesh colliders are one-sided for queries: a
/// ray hits only the faces whose front (clockwise winding, seen from the caster) faces it.
class Physics
{
  public:
    /// Layer mask of every layer but "Ignore Raycast" (2), the queries' default.
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    /// Layer mask of every layer.
    static constexpr int AllLayers = ~0;

    /// World gravity, metres per second squared (default (0, -9.81, 0)).
    static Vector3 Gravity();
    /// Sets the gravity of every world; a non-finite value is refused with an error line.
    static void SetGravity(const Vector3& gravity);

    /// Whether queries report triggers when they ask for the global choice (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Makes colliders on layers a and b pass through each other (ignore = true) or collide again.
    /// Layers outside 0..31 are refused with an error line. Queries are not affected.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// True when collisions between the two layers are ignored.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Nearest hit of a ray within maxDistance (metres) on the layers of the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = math::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Same as the Ray form; the direction need not be unit length (zero finds nothing).
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = math::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray hits within maxDistance, one hit per collider, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = math::Infinity, int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest hit of a sphere of `radius` metres swept along the ray within maxDistance. Colliders the
    /// sphere overlaps at its start are not reported.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = math::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Same as the Ray form, from an origin along a direction.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = math::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest hit on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the sphere, in the order the colliders were enabled. Valid until
    /// the next frame.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Runs one world step of `seconds` now, contact callbacks included (benchmarks and tools; the frame
    /// loop steps by itself). Non-positive or non-finite steps are refused with an error line.
    static void Simulate(float seconds);

    /// Back to the defaults: gravity, trigger queries, the collision matrix and the layer names (tests).
    static void Reset();
};

} // namespace engine
