/*
 * Finds poses by name, looking at manual ones first when allowed, and samples templates on demand
 * into a cache keyed by their index. Because of that key, changing the model or the order of the
 * templates calls for ClearCache.
 */
#include "toolkit/modules/doll/PoseHolder.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra::Doll
{

void PoseHolder::RegisterFields(engine::TypeBuilder<PoseHolder>& t)
{
    t.Field("model", &PoseHolder::model);
    t.Field("templates", &PoseHolder::templates);
    t.Field("manuals", &PoseHolder::manuals);
    t.Method("PreSetupPoses", &PoseHolder::PreSetupPoses);
}

const Pose* PoseHolder::GetPose(std::string_view name, bool allowManual)
{
    if (allowManual)
        for (const auto& ref : manuals)
            if (ManualPose* m = ref.Get(); m && m->pose.name == name)
            {
                // Doll::FollowPose chooses how to read the rotations by this flag, so it is set
                // whatever the asset holds.
                m->pose.isManual = true;
                return &m->pose;
            }
    for (const PoseTemplate& t : templates)
        if (t.name == name)
            return GetPose(t);
    return nullptr;
}

const Pose* PoseHolder::GetPose(const PoseTemplate& poseTemplate)
{
    for (size_t i = 0; i < templates.size(); ++i)
    {
        // Templates are matched by address, so a copy of one finds nothing and returns null.
        if (&templates[i] != &poseTemplate)
            continue;
        auto& slot = cachedPose[i];
        if (!slot)
            slot = std::make_unique<Pose>(poseTemplate.CreateFromAnimation(model.Get()));
        return slot.get();
    }
    return nullptr;
}

void PoseHolder::PreSetupPoses()
{
    for (const PoseTemplate& t : templates)
        GetPose(t);
}

} // namespace TamselExtra::Doll
