#pragma once

#include "engine/content/Asset.h"
#include "engine/motion/AnimationClip.h"
#include "engine/motion/AnimatorController.h"

#include <memory>

namespace engine
{

/// An authored animation clip ("AnimationClip" documents under Resources/): the clip data that
/// controller states play. Animators keep the data alive when the asset goes.
class AnimationClipAsset : public Asset
{
  public:
    /// The clip (never null).
    const std::shared_ptr<const AnimationClip>& Clip() const { return m_clip; }
    /// Replaces the clip (null keeps an empty one).
    void SetClip(std::shared_ptr<const AnimationClip> clip);

  private:
    std::shared_ptr<const AnimationClip> m_clip = std::make_shared<AnimationClip>();
};

/// An authored animator controller ("AnimatorController" documents): parameters and layers whose
/// states name their clips by asset name. An Animator's "controller" field takes one.
class AnimatorControllerAsset : public Asset
{
  public:
    /// The controller (never null).
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }
    /// Replaces the controller (null keeps an empty one).
    void SetController(std::shared_ptr<const AnimatorController> controller);

  private:
    std::shared_ptr<const AnimatorController> m_controller = std::make_shared<AnimatorController>();
};

} // namespace engine
