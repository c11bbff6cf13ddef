#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

/// Half-line from origin along direction.
struct Ray
{
    /// Start point.
    Vector3 origin;
    /// Direction; unit length when built with the two-argument constructor.
    Vector3 direction;

    /// Zero origin and zero direction.
    constexpr Ray() = default;
    /// Ray from origin along direction (normalized here; zero for a near-zero direction).
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    /// origin + direction * distance.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
