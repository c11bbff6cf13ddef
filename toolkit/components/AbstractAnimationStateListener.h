#pragma once

#include "engine/core/MulticastEvent.h"
#include "engine/motion/Animator.h"
#include "engine/object/Component.h"

namespace TamselExtra
{

/// Raised with the animator, the state information the engine passed and the layer index.
using AnimationStateEvent =
    engine::MulticastEvent<engine::Animator*, const engine::Animator::StateInfo&, int>;

/// Receives one kind of animator-state notice from the tellers on the animator's states.
class AbstractAnimationStateListener : public engine::Component
{
  public:
    AnimationStateEvent onEvent;

    /// Raises onEvent with the three values.
    void Listen(engine::Animator* animator, const engine::Animator::StateInfo& stateInfo, int layerIndex);
};

class AnimationStateEnterListener : public AbstractAnimationStateListener
{
};
class AnimationStateExitListener : public AbstractAnimationStateListener
{
};
class AnimationStateUpdateListener : public AbstractAnimationStateListener
{
};
class AnimationStateMoveListener : public AbstractAnimationStateListener
{
};
class AnimationStateIKListener : public AbstractAnimationStateListener
{
};

} // namespace TamselExtra
