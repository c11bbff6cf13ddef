#pragma once

#include "engine/math/Vector3.h"

namespace engine
{
class Mesh;
}

/// The skinned strip of a loose piece: a tube along local y, centred on the origin, skinned to a chain
/// of bones spread evenly along it (bone 0 at the top), each vertex shared between its two nearest
/// bones. Bones rest unturned.
class WireStripMesh
{
  public:
    struct Settings
    {
        int bonesCount = 8;
        float length = 0.9f;
        float thickness = 0.02f;
        /// Tube sections between two bones.
        int segmentsPerBone = 3;
        /// Corners of the tube's cross-section.
        int sides = 6;
    };

    /// Local position of bone i.
    static engine::Vector3 BonePosition(const Settings& settings, int bone);
    /// A new mesh with bone weights and bind poses; null for fewer than 2 bones.
    static engine::Mesh* Create(const Settings& settings);
    /// Registers the generator "WireStrip" (bonesCount, length, thickness, segmentsPerBone, sides).
    static void RegisterGenerator();
};
