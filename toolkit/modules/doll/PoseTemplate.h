#pragma once

#include "engine/motion/AnimationAssets.h"
#include "engine/motion/AvatarMask.h"
#include "engine/object/Ref.h"
#include "toolkit/modules/doll/Pose.h"

#include <string>

namespace engine
{
class SceneObject;
class Transform;
} // namespace engine

namespace TamselExtra::Doll
{

/// A pose read from a clip at one moment, optionally through a mask.
struct PoseTemplate
{
    std::string name;
    engine::Ref<engine::AnimationClipAsset> clip;
    engine::Ref<engine::AvatarMask> mask;
    float time = 0.f;
    /// `time` is a fraction of the clip's length.
    bool normalizedTime = true;

    /// Samples the clip onto a copy of `go` made under go's parent and reads the pose from it; the
    /// copy goes again (at the frame's end while playing, at once otherwise). A normalised time is
    /// the moment time x length.
    Pose CreateFromAnimation(engine::SceneObject* go) const;
    /// A pose named as the template with one part per bone under go that the mask allows.
    Pose CreateFromInstant(engine::SceneObject* go) const;
    /// Whether the mask lets the pose read `target` (allowed without a mask, for the root itself, and
    /// for paths the mask does not list).
    bool IsAllowed(const engine::Transform* root, const engine::Transform* target) const;

    static void RegisterFields(engine::TypeBuilder<PoseTemplate>& t);
};

} // namespace TamselExtra::Doll
