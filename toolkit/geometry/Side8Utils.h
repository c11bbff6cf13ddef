#pragma once

#include "engine/math/Vector2Int.h"

#include <array>

namespace TamselExtra
{

/// The eight principal directions of a grid, clockwise from the top.
enum class Side8
{
    None = 0,
    Top = 1,
    TopRight = 2,
    Right = 3,
    BottomRight = 4,
    Bottom = 5,
    BottomLeft = 6,
    Left = 7,
    TopLeft = 8
};

/// Conversions between the eight sides and vectors. Pure.
class Side8Utils
{
  public:
    Side8Utils() = delete;

    static constexpr std::array<Side8, 8> AllSides = {Side8::Top,         Side8::TopRight, Side8::Right,
                                                      Side8::BottomRight, Side8::Bottom,   Side8::BottomLeft,
                                                      Side8::Left,        Side8::TopLeft};

    /// Grid step of the side (diagonals (±1, ±1)); (0, 0) for any other value.
    static engine::Vector2Int Dir(Side8 side);
    /// The first side within 22.5 degrees of dir; the zero vector gives Top.
    static Side8 FromDir(engine::Vector2Int dir);
    /// The next side clockwise (TopLeft wraps to Top); None for any other value.
    static Side8 CW(Side8 side);
    /// The next side counter-clockwise (Top wraps to TopLeft); None for any other value.
    static Side8 CCW(Side8 side);
};

} // namespace TamselExtra
