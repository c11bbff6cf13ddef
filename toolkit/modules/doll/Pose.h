#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "toolkit/modules/doll/PartName.h"

#include <string>
#include <vector>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra::Doll
{

/// One bone's local pose.
struct PosePart
{
    PartName part = PartName::None;
    engine::Vector3 localPos;
    /// Local rotation angles, degrees.
    engine::Vector3 localEul;
    engine::Quaternion localRot = engine::Quaternion::Identity();

    static void RegisterFields(engine::TypeBuilder<PosePart>& t);
};

/// A named set of bone poses, sampled from a clip or written by hand (manual).
struct Pose
{
    std::string name;
    bool isManual = false;
    std::vector<PosePart> parts;

    static void RegisterFields(engine::TypeBuilder<Pose>& t);
};

} // namespace TamselExtra::Doll
