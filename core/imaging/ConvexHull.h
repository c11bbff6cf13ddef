#pragma once

#include "engine/math/Vector3.h"

#include <optional>
#include <span>
#include <vector>

/// Convex hull in the ground (x-z) plane by gift wrapping.
class ConvexHull
{
  public:
    /// 0 when p, q, r are collinear, 1 when they turn clockwise, 2 when counter-clockwise (x and z only).
    static int Orientation(engine::Vector3 p, engine::Vector3 q, engine::Vector3 r);
    /// The hull points in the order found, starting at the point of smallest x; nothing for fewer
    /// than 3 points.
    static std::optional<std::vector<engine::Vector3>> Compute(std::span<const engine::Vector3> points);
};
