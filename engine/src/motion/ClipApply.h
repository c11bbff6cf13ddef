#pragma once

#include "engine/motion/AnimationClip.h"

#include <vector>

namespace engine
{
class SceneObject;
class Transform;
} // namespace engine

namespace engine::motion_detail
{

/// One sampled curve value and the binding it drives.
struct Sampled
{
    const AnimationClip::Binding* binding;
    float value;
};

/// Clip time wrapped into one pass (looping clips) or clamped to it.
float WrapClipTime(const AnimationClip& clip, float time);
/// Evaluates every curve of the clip at a time (wrapped or clamped) into out (cleared first).
void SampleClipValues(const AnimationClip* clip, float time, std::vector<Sampled>& out);
/// Writes sampled values onto `root`'s object and its children found by path. The three Euler
/// curves of one transform are written together, so reading the angles back between them cannot
/// turn the rotation into another decomposition. `owner`'s own active flag is never changed.
void ApplyClipValues(Transform& root, SceneObject& owner, const std::vector<Sampled>& values);

} // namespace engine::motion_detail
