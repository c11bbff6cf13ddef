#pragma once

#include "engine/content/Asset.h"
#include "toolkit/modules/doll/Pose.h"

namespace TamselExtra::Doll
{

/// A hand-written pose as a configuration asset.
class ManualPose : public engine::Asset
{
  public:
    /// The pose (marked manual when it is asked for through a holder).
    Pose pose;

    static void RegisterFields(engine::TypeBuilder<ManualPose>& t);
};

} // namespace TamselExtra::Doll
