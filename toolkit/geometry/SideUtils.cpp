/*
 * Maps the four sides of a 2D grid to unit steps and back, and moves from one side to the next.
 * Each method is a stateless lookup or comparison, and values outside the four sides give a zero
 * step or None.
 */
#include "toolkit/geometry/SideUtils.h"

#include <cmath>

namespace TamselExtra
{

engine::Vector2Int SideUtils::Dir(Side side)
{
    switch (side)
    {
    case Side::Top:
        return {0, 1};
    case Side::Right:
        return {1, 0};
    case Side::Bottom:
        return {0, -1};
    case Side::Left:
        return {-1, 0};
    default:
        return {0, 0};
    }
}

// The larger component picks the axis and its sign the side: (0.5, -2) gives Bottom. A NaN
// component fails both comparisons and gives None.
Side SideUtils::FromDir(engine::Vector2 dir)
{
    const float ax = std::fabs(dir.x);
    const float ay = std::fabs(dir.y);
    if (ax > ay)
        return dir.x > 0.0f ? Side::Right : Side::Left;
    if (ax < ay)
        return dir.y > 0.0f ? Side::Top : Side::Bottom;
    return Side::None;
}

// Exact inverse of CCW, so the two tables must change together.
Side SideUtils::CW(Side side)
{
    switch (side)
    {
    case Side::Top:
        return Side::Left;
    case Side::Left:
        return Side::Bottom;
    case Side::Bottom:
        return Side::Right;
    case Side::Right:
        return Side::Top;
    default:
        return Side::None;
    }
}

Side SideUtils::CCW(Side side)
{
    switch (side)
    {
    case Side::Top:
        return Side::Right;
    case Side::Right:
        return Side::Bottom;
    case Side::Bottom:
        return Side::Left;
    case Side::Left:
        return Side::Top;
    default:
        return Side::None;
    }
}

} // namespace TamselExtra
