#pragma once

namespace TamselExtra::Doll
{

/// The physical bones of a humanoid ragdoll.
enum class PartName
{
    None = 0,
    Hip = 1,
    Spine = 2,
    Spine1 = 3,
    Spine2 = 4,
    Neck = 5,
    Head = 6,
    LeftUpLeg = 7,
    LeftLeg = 8,
    LeftFoot = 9,
    RightUpLeg = 10,
    RightLeg = 11,
    RightFoot = 12,
    LeftShoulder = 13,
    LeftArm = 14,
    LeftForeArm = 15,
    LeftHand = 16,
    RightShoulder = 17,
    RightArm = 18,
    RightForeArm = 19,
    RightHand = 20
};

/// Number of PartName values (None included).
inline constexpr int PartNameCount = 21;

enum class PartType
{
    None = 0,
    Body = 1,
    Head = 2,
    Legs = 3,
    Arms = 4
};

enum class PartSide
{
    None = 0,
    Left = 1,
    Right = 2
};

} // namespace TamselExtra::Doll
