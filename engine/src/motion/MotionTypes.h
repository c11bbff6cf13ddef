#pragma once

namespace engine::motion_detail
{

/// Registers the authored animation assets (AnimationClip, AnimatorController) as types and Resources
/// kinds, and the content fields of Animator and ParticleSystem.
void RegisterMotionTypes();

} // namespace engine::motion_detail
