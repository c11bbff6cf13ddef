#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

#include <span>

namespace engine
{
class Collider;
}

namespace TamselExtra
{

/// Ray casts against a chosen set of colliders. Main thread only.
class PhysicsUtils
{
  public:
    PhysicsUtils() = delete;

    /// Casts the ray against each collider alone and keeps the nearest hit within maxDist (the earlier
    /// collider on equal distances); false with an empty hit when none is hit. Null entries are skipped.
    static bool RaycastShortest(const engine::Ray& ray, engine::RaycastHit& hit,
                                std::span<engine::Collider* const> cols,
                                float maxDist = engine::math::Infinity);
    /// The same with the distance first.
    static bool RaycastShortest(const engine::Ray& ray, engine::RaycastHit& hit, float maxDist,
                                std::span<engine::Collider* const> cols);
};

} // namespace TamselExtra
