/*
 * Maps the six sides of a 3D grid to unit steps and back, and turns one side into another. Dir is
 * the single table of steps: FromDirExact and IsDir compare against it, while FromDir works from
 * the component sizes alone. No state is kept, so calls need no order.
 */
#include "toolkit/geometry/Side3DUtils.h"

#include <cmath>

namespace TamselExtra
{

engine::Vector3Int Side3DUtils::Dir(Side3D side)
{
    switch (side)
    {
    case Side3D::Top:
        return {0, 1, 0};
    case Side3D::Right:
        return {1, 0, 0};
    case Side3D::Front:
        return {0, 0, 1};
    case Side3D::Bottom:
        return {0, -1, 0};
    case Side3D::Left:
        return {-1, 0, 0};
    case Side3D::Back:
        return {0, 0, -1};
    default:
        return {0, 0, 0};
    }
}

// Each test is strict against both other axes, so (1, -3, 2) gives Bottom while (2, 2, 0) passes
// none of them; a NaN component also ends in None.
Side3D Side3DUtils::FromDir(engine::Vector3 dir)
{
    const float ax = std::fabs(dir.x);
    const float ay = std::fabs(dir.y);
    const float az = std::fabs(dir.z);
    if (ax > ay && ax > az)
        return dir.x > 0.0f ? Side3D::Right : Side3D::Left;
    if (ay > ax && ay > az)
        return dir.y > 0.0f ? Side3D::Top : Side3D::Bottom;
    if (az > ax && az > ay)
        return dir.z > 0.0f ? Side3D::Front : Side3D::Back;
    return Side3D::None;
}

Side3D Side3DUtils::FromDirExact(engine::Vector3Int dir)
{
    for (const Side3D side : AllSides)
    {
        if (Dir(side) == dir)
            return side;
    }
    return Side3D::None;
}

// At the default 45 degrees some directions match no side: (1, 1, 1) is about 54.7 degrees from
// each of its three nearest axes.
bool Side3DUtils::IsDir(Side3D side, engine::Vector3 dir, float angle)
{
    return engine::Vector3::Angle(static_cast<engine::Vector3>(Dir(side)), dir) <= angle;
}

Side3D Side3DUtils::Flip(Side3D side)
{
    switch (side)
    {
    case Side3D::Top:
        return Side3D::Bottom;
    case Side3D::Bottom:
        return Side3D::Top;
    case Side3D::Right:
        return Side3D::Left;
    case Side3D::Left:
        return Side3D::Right;
    case Side3D::Front:
        return Side3D::Back;
    case Side3D::Back:
        return Side3D::Front;
    default:
        return Side3D::None;
    }
}

// Top and Bottom lie on the axis of the turn and so stay as they are; None is kept too.
Side3D Side3DUtils::XZCW(Side3D side)
{
    switch (side)
    {
    case Side3D::Right:
        return Side3D::Back;
    case Side3D::Back:
        return Side3D::Left;
    case Side3D::Left:
        return Side3D::Front;
    case Side3D::Front:
        return Side3D::Right;
    default:
        return side;
    }
}

} // namespace TamselExtra
