/*
 * Answers queries over the registered colliders and exposes the global physics settings. Ray,
 * sphere and line casts all go through Cast, which filters by layer and trigger rule, drops
 * colliders whose bounds the cast misses and asks ShapeFactory for the exact hit; First then
 * reduces the list to a single result. Queries walk PhysicsSystem's collider list and call
 * EnsureShape on the way, so edited shapes are brought up to date without a simulation step. The
 * settings live in PhysicsSystem::Config.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "physics/BulletMath.h"
#include "physics/ColliderState.h"
#include "physics/PhysicsSystem.h"
#include "physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
bool Wanted(const Collider& c, int layerMask, QueryTriggerInteraction triggers)
{
    // Bit n of the mask stands for layer n, so a mask of 17 accepts layers 0 and 4.
    if (!c.IsActiveAndEnabled() || !((layerMask >> c.GetSceneObject()->Layer()) & 1))
        return false;
    if (!c.IsTrigger())
        return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && PhysicsSystem::Config().queriesHitTriggers);
}

// Slab test of a segment against a box grown by `grow`; `reach` is how far along the segment the box ends.
bool SegmentMeetsBox(const Vector3& from, const Vector3& dir, float length, const Bounds& box, float grow,
                     float& reach)
{
    const Vector3 lo = box.Min() - Vector3::One() * grow;
    const Vector3 hi = box.Max() + Vector3::One() * grow;
    // t0 and t1 bound the part of the segment inside the slabs tested so far. From x = 0 along +x
    // with length 10, a box at x 4..6 narrows 0..10 to 4..6, and reach becomes 6.
    float t0 = 0.0f, t1 = length;
    for (int i = 0; i < 3; ++i)
    {
        // Parallel to this pair of faces the segment never crosses them: it lies between them all
        // the way or misses the box. This also avoids dividing by a value near zero.
        if (std::fabs(dir[i]) < 1e-12f)
        {
            if (from[i] < lo[i] || from[i] > hi[i])
                return false;
            continue;
        }
        float a = (lo[i] - from[i]) / dir[i];
        float b = (hi[i] - from[i]) / dir[i];
        // With a negative direction component the high face is met first, so the two crossings are
        // put in order.
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    reach = t1;
    return true;
}

bool ValidCast(const Vector3& origin, const Vector3& direction, float maxDistance)
{
    // An infinite maxDistance is valid here; Cast replaces it with a finite span for each
    // collider.
    return bullet::IsFinite(origin) && bullet::IsFinite(direction) && direction.SqrMagnitude() > 0.0f &&
           maxDistance > 0.0f && !std::isnan(maxDistance);
}

// Casts against every wanted collider; `radius` 0 is a ray. Hits come nearest first, ties in
// collider order.
std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& rawDirection, float radius,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                             bool nearestOnly)
{
    std::vector<RaycastHit> hits;
    const Vector3 direction = rawDirection.Normalized();
    if (!ValidCast(origin, direction, maxDistance) || !(radius >= 0.0f) || !std::isfinite(radius))
        return hits;
    // An endless cast only needs to reach past the farthest collider it can meet.
    for (Collider* c : std::vector<Collider*>(PhysicsSystem::Colliders()))
    {
        if (!Wanted(*c, layerMask, triggers) || !PhysicsSystem::EnsureShape(*c))
            continue;
        const Bounds box = c->WorldBounds();
        const float span = std::isfinite(maxDistance)
                               ? maxDistance
                               : (origin - box.center).Magnitude() + box.extents.Magnitude() + radius + 1.0f;
        float reach = 0.0f;
        // Growing the box by the radius lets the path of the sphere's centre stand for the whole
        // sphere; 0.01 is slack for rounding.
        if (!SegmentMeetsBox(origin, direction, span, box, radius + 0.01f, reach))
            continue;
        // Nothing of the collider lies past the far side of its box, so the exact cast is cut
        // there. A span of 100 with reach 6 and radius 0.5 becomes 6.51.
        const float length = std::min(span, reach + radius + 0.01f);
        RaycastHit hit;
        const bool found = radius > 0.0f
                               ? ShapeFactory::SphereCast(*c, origin, direction, radius, length, hit)
                               : ShapeFactory::Raycast(*c, origin, direction, length, hit);
        if (!found || hit.distance > maxDistance)
            continue;
        if (nearestOnly && !hits.empty())
        {
            // Only a strictly nearer hit replaces the kept one, so on a tie the earlier collider
            // wins, as it does in the sorted list.
            if (hit.distance < hits[0].distance)
                hits[0] = hit;
        }
        else
        {
            hits.push_back(hit);
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool First(std::vector<RaycastHit> hits, RaycastHit& hit)
{
    // A miss overwrites the caller's hit with a default one, so no old data stays in it.
    hit = hits.empty() ? RaycastHit{} : hits.front();
    return !hits.empty();
}

bool ValidLayer(int layer)
{
    if (layer >= 0 && layer < 32)
        return true;
    Console::LogError("Physics layers must be 0..31");
    return false;
}
} // namespace

Vector3 Physics::Gravity()
{
    return PhysicsSystem::Config().gravity;
}

void Physics::SetGravity(const Vector3& gravity)
{
    if (!bullet::IsFinite(gravity))
    {
        Console::LogError("Physics gravity must be finite; ignored");
        return;
    }
    PhysicsSystem::Config().gravity = gravity;
    PhysicsSystem::ApplyGravity();
}

bool Physics::QueriesHitTriggers()
{
    return PhysicsSystem::Config().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit)
{
    PhysicsSystem::Config().queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
        return;
    // Bit b of row a is set when layers a and b collide. Both rows are written to keep the table
    // symmetric, which lets GetIgnoreLayerCollision read just one of them.
    auto& rows = PhysicsSystem::Config().collides;
    const auto set = [ignore](uint32_t& row, int bit)
    { row = ignore ? row & ~(1u << bit) : row | (1u << bit); };
    set(rows[layerA], layerB);
    set(rows[layerB], layerA);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
        return false;
    return !((PhysicsSystem::Config().collides[layerA] >> layerB) & 1u);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    return First(Cast(ray.origin, ray.direction, 0.0f, maxDistance, layerMask, triggers, true), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers)
{
    return First(Cast(origin, direction, 0.0f, maxDistance, layerMask, triggers, true), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    return Cast(ray.origin, ray.direction, 0.0f, maxDistance, layerMask, triggers, false);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers)
{
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    // Cast treats a radius of 0 as a ray, so it is refused here instead of silently changing the
    // kind of query.
    if (!(radius > 0.0f))
    {
        hit = RaycastHit{};
        Console::LogError("Physics::SphereCast needs a radius above zero");
        return false;
    }
    return First(Cast(origin, direction, radius, maxDistance, layerMask, triggers, true), hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers)
{
    const Vector3 delta = end - start;
    const float length = delta.Magnitude();
    // Equal end points give no direction, and the division below would be by zero. The negated
    // test also catches a NaN length.
    if (!(length > 0.0f))
    {
        hit = RaycastHit{};
        return false;
    }
    return First(Cast(start, delta / length, 0.0f, length, layerMask, triggers, true), hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers)
{
    std::vector<Collider*> found;
    if (!bullet::IsFinite(position) || !(radius >= 0.0f) || !std::isfinite(radius))
        return found;
    // Loops over a copy, so a change to the system's list during the loop cannot invalidate the
    // iteration.
    for (Collider* c : std::vector<Collider*>(PhysicsSystem::Colliders()))
    {
        if (!Wanted(*c, layerMask, triggers) || !PhysicsSystem::EnsureShape(*c))
            continue;
        const Bounds box = c->WorldBounds();
        // Clamping the centre to the box gives the box's nearest point, a cheap test before the
        // exact one. For a centre at (5, 0, 0) and a box of -1..1, that point is (1, 0, 0); its
        // squared distance of 16 exceeds 9, so radius 3 skips the collider.
        const Vector3 nearestOnBox = Vector3::Max(box.Min(), Vector3::Min(box.Max(), position));
        if ((nearestOnBox - position).SqrMagnitude() > radius * radius)
            continue;
        // Touching counts as overlap, which also lets a radius of 0 work as a point test.
        if ((ShapeFactory::ClosestPoint(*c, position) - position).SqrMagnitude() <= radius * radius)
            found.push_back(c);
    }
    return found;
}

void Physics::Simulate(float seconds)
{
    // The negated comparison rejects NaN along with zero and negative steps.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
    {
        Console::LogError("Physics::Simulate needs a finite step above zero");
        return;
    }
    PhysicsSystem::StepWorlds(seconds);
    // Called after StepWorlds has returned, so callbacks do not run in the middle of this step.
    PhysicsSystem::DispatchCallbacks();
}

void Physics::Reset()
{
    PhysicsSystem::Reset();
}

} // namespace engine
