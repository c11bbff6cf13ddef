#include "toolkit/geometry/RoundedRectSegment.h"

#include "engine/math/MathUtil.h"

#include <cmath>

namespace TamselExtra
{

using engine::Vector2;

namespace
{

Vector2 Rotate(Vector2 v, float degrees)
{
    const float radians = degrees * engine::math::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

DirectionalPoint RoundedRectSegment::GetPoint(float r) const
{
    const float u = r0 == r1 ? 0.0f : engine::math::Clamp01((r - r0) / (r1 - r0));
    if (straight)
        return {v0 + (v1 - v0) * u, v1 - v0};
    const Vector2 from = v0 - pivot;
    const float turn = Vector2::SignedAngle(from, v1 - pivot);
    const Vector2 radius = Rotate(from, turn * u);
    // A quarter turn clockwise of the radius is the travel direction along the clockwise outline.
    return {pivot + radius, Vector2(radius.y, -radius.x)};
}

} // namespace TamselExtra
