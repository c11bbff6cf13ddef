#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

#include <array>

namespace TamselExtra
{

/// The four principal directions of a grid.
enum class Side
{
    None = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,
    Left = 4
};

/// Conversions between the four sides and vectors. Pure.
class SideUtils
{
  public:
    SideUtils() = delete;

    static constexpr std::array<Side, 4> AllSides = {Side::Top, Side::Right, Side::Bottom, Side::Left};

    /// Unit grid step of the side; (0, 0) for any other value.
    static engine::Vector2Int Dir(Side side);
    /// The side of the dominant axis; None when both axes are equal in size (the zero vector included).
    static Side FromDir(engine::Vector2 dir);
    /// Top, Left, Bottom, Right, Top...; None for any other value.
    static Side CW(Side side);
    /// Top, Right, Bottom, Left, Top...; None for any other value.
    static Side CCW(Side side);
};

} // namespace TamselExtra
