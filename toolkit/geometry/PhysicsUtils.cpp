/*
 * Finds the nearest ray hit among given colliders by casting against them one at a time and
 * keeping the shortest.
 */
#include "toolkit/geometry/PhysicsUtils.h"

#include "engine/physics/Collider.h"

namespace TamselExtra
{

bool PhysicsUtils::RaycastShortest(const engine::Ray& ray, engine::RaycastHit& hit,
                                   std::span<engine::Collider* const> cols, float maxDist)
{
    hit = engine::RaycastHit{};
    bool found = false;
    for (engine::Collider* col : cols)
    {
        // A missing collider counts as none.
        if (col == nullptr)
            continue;
        // A separate result per collider keeps a farther hit from overwriting the best one.
        engine::RaycastHit candidate;
        if (col->Raycast(ray, candidate, maxDist) && (!found || candidate.distance < hit.distance))
        {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

// Only reorders the arguments; the cast happens in the overload above.
bool PhysicsUtils::RaycastShortest(const engine::Ray& ray, engine::RaycastHit& hit, float maxDist,
                                   std::span<engine::Collider* const> cols)
{
    return RaycastShortest(ray, hit, cols, maxDist);
}

} // namespace TamselExtra
