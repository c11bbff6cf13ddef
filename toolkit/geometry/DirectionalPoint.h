#pragma once

#include "engine/math/Vector2.h"

namespace TamselExtra
{

/// A point with a unit travel direction.
struct DirectionalPoint
{
    engine::Vector2 point;
    engine::Vector2 direction;

    constexpr DirectionalPoint() = default;
    /// direction becomes the unit vector of d (zero for a near-zero d).
    DirectionalPoint(engine::Vector2 p, engine::Vector2 d) : point(p), direction(d.Normalized()) {}
};

} // namespace TamselExtra
