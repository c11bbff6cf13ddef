#pragma once

#include "engine/math/Vector2.h"

namespace engine
{

/// 2D half-line from origin along direction.
struct Ray2D
{
    /// Start point.
    Vector2 origin;
    /// Direction; unit length when built with the two-argument constructor.
    Vector2 direction;

    /// Zero origin and zero direction.
    constexpr Ray2D() = default;
    /// Ray from origin along direction (normalized here; zero for a near-zero direction).
    Ray2D(Vector2 origin_, Vector2 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    /// origin + direction * distance.
    constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
