#pragma once

#include "engine/content/Asset.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "toolkit/modules/doll/ManualPose.h"
#include "toolkit/modules/doll/PoseTemplate.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace TamselExtra::Doll
{

/// The named poses of a ragdoll: templates sampled from clips on the ragdoll's model (cached on
/// first use) and hand-written ones.
class PoseHolder : public engine::Asset
{
  public:
    /// The model poses are sampled from (a copy of it is posed, never the model itself).
    engine::Ref<engine::SceneObject> model;
    std::vector<PoseTemplate> templates;
    std::vector<engine::Ref<ManualPose>> manuals;

    /// With allowManual the first manual pose of that name; else (or when none) the first template of
    /// that name, sampled; null when neither exists.
    const Pose* GetPose(std::string_view name, bool allowManual);
    /// The cached pose of a template of this holder, sampled and cached on first use.
    const Pose* GetPose(const PoseTemplate& poseTemplate);
    /// Samples every template once.
    void PreSetupPoses();
    /// Number of templates sampled so far.
    size_t CachedCount() const { return cachedPose.size(); }
    /// Forgets the sampled poses (the model changed).
    void ClearCache() { cachedPose.clear(); }

    static void RegisterFields(engine::TypeBuilder<PoseHolder>& t);

  private:
    // By template index; the poses stay where they are while cached, so pointers to them hold.
    std::map<size_t, std::unique_ptr<Pose>> cachedPose;
};

} // namespace TamselExtra::Doll
