#pragma once

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

#include <array>

namespace TamselExtra
{

/// The six principal directions of a 3D grid.
enum class Side3D
{
    None = 0,
    Top = 1,
    Right = 2,
    Front = 3,
    Bottom = 4,
    Left = 5,
    Back = 6
};

/// Conversions between the six sides and vectors. Pure.
class Side3DUtils
{
  public:
    Side3DUtils() = delete;

    static constexpr std::array<Side3D, 6> AllSides = {Side3D::Top,    Side3D::Right, Side3D::Front,
                                                       Side3D::Bottom, Side3D::Left,  Side3D::Back};
    static constexpr std::array<Side3D, 4> XZSides = {Side3D::Right, Side3D::Front, Side3D::Left,
                                                      Side3D::Back};

    /// Unit grid step of the side; (0, 0, 0) for any other value.
    static engine::Vector3Int Dir(Side3D side);
    /// The side of the axis strictly largest in size, by its sign; None on a tie for the largest.
    static Side3D FromDir(engine::Vector3 dir);
    /// The side whose step equals dir exactly; None otherwise.
    static Side3D FromDirExact(engine::Vector3Int dir);
    /// The angle between the side's step and dir is at most angle degrees (a zero vector counts as 0).
    static bool IsDir(Side3D side, engine::Vector3 dir, float angle = 45.0f);
    /// The opposite side; None for any other value.
    static Side3D Flip(Side3D side);
    /// A clockwise quarter turn seen from above (Right, Back, Left, Front); other values unchanged.
    static Side3D XZCW(Side3D side);
};

} // namespace TamselExtra
