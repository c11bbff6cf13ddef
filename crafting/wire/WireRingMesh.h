#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine
{
class Mesh;
}

/// The skinned ring of a wire: a tube around a circle in the x-z plane (normal y), skinned to a loop of
/// bones spread evenly around it, each vertex shared between its two nearest bones.
class WireRingMesh
{
  public:
    struct Settings
    {
        int bonesCount = 10;
        float radius = 0.5f;
        float thickness = 0.02f;
        /// Tube sections between two bones.
        int segmentsPerBone = 3;
        /// Corners of the tube's cross-section.
        int sides = 6;
    };

    /// Local position of bone i on the ring.
    static engine::Vector3 BonePosition(const Settings& settings, int bone);
    /// Local rotation of bone i at rest: facing the next bone, its up away from the centre, then turned by
    /// `additionalRotation` (Euler degrees) as a wire aims its bones.
    static engine::Quaternion BoneRotation(const Settings& settings, int bone,
                                           engine::Vector3 additionalRotation);
    /// A new mesh with bone weights and bind poses for those rest poses; null for fewer than 3 bones.
    static engine::Mesh* Create(const Settings& settings,
                                engine::Vector3 additionalRotation = {0.f, 90.f, 0.f});
    /// Registers the generator "WireRing" (bonesCount, radius, thickness, segmentsPerBone, sides).
    static void RegisterGenerator();
};
