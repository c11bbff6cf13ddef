/*
 * Maps the eight sides of a 2D grid to steps and back, and moves from one side to its neighbour.
 * The order of AllSides carries the logic: CW and CCW step through it as a ring, and FromDir tries
 * its entries in turn against the steps from Dir.
 */
#include "toolkit/geometry/Side8Utils.h"

#include "engine/math/Vector2.h"

namespace TamselExtra
{

namespace
{

// Position in AllSides, or -1.
int IndexOf(Side8 side)
{
    for (int i = 0; i < static_cast<int>(Side8Utils::AllSides.size()); ++i)
    {
        if (Side8Utils::AllSides[i] == side)
            return i;
    }
    return -1;
}

} // namespace

engine::Vector2Int Side8Utils::Dir(Side8 side)
{
    switch (side)
    {
    case Side8::Top:
        return {0, 1};
    case Side8::TopRight:
        return {1, 1};
    case Side8::Right:
        return {1, 0};
    case Side8::BottomRight:
        return {1, -1};
    case Side8::Bottom:
        return {0, -1};
    case Side8::BottomLeft:
        return {-1, -1};
    case Side8::Left:
        return {-1, 0};
    case Side8::TopLeft:
        return {-1, 1};
    default:
        return {0, 0};
    }
}

Side8 Side8Utils::FromDir(engine::Vector2Int dir)
{
    for (const Side8 side : AllSides)
    {
        // Sides are 45 degrees apart, so half of that reaches midway to each neighbour: (2, 1) is
        // about 18.4 degrees from TopRight, (3, 1) as far from Right.
        if (engine::Vector2::Angle(static_cast<engine::Vector2>(Dir(side)),
                                   static_cast<engine::Vector2>(dir)) <= 22.5f)
            return side;
    }
    return Side8::None;
}

Side8 Side8Utils::CW(Side8 side)
{
    const int i = IndexOf(side);
    const int n = static_cast<int>(AllSides.size());
    // Without the test for -1, None would land on index 0 and become Top.
    return i < 0 ? Side8::None : AllSides[(i + 1) % n];
}

Side8 Side8Utils::CCW(Side8 side)
{
    const int i = IndexOf(side);
    const int n = static_cast<int>(AllSides.size());
    // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative: Top gives (0
    // + 7) % 8, TopLeft.
    return i < 0 ? Side8::None : AllSides[(i + n - 1) % n];
}

} // namespace TamselExtra
