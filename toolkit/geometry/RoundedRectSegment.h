#pragma once

#include "engine/math/Vector2.h"
#include "toolkit/geometry/DirectionalPoint.h"

namespace TamselExtra
{

/// One straight edge or quarter-circle corner of a rounded rectangle's outline, covering the
/// outline parameters [r0, r1).
struct RoundedRectSegment
{
    float r0 = 0.0f;
    float r1 = 0.0f;
    engine::Vector2 v0;
    engine::Vector2 v1;
    bool straight = false;
    /// Centre of a corner arc; (0, 0) for straight segments.
    engine::Vector2 pivot;

    /// r0 <= r < r1.
    bool OnSegment(float r) const { return r0 <= r && r < r1; }
    /// Point and travel direction at parameter r (clamped to the segment).
    DirectionalPoint GetPoint(float r) const;
};

} // namespace TamselExtra
