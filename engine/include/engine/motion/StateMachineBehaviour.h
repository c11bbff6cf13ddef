#pragma once

#include "engine/motion/Animator.h"
#include "engine/object/Object.h"

namespace engine
{

/// A script attached to a controller state (listed by registered type name in the state's
/// "behaviours"). Every animator playing the controller calls it: enter when the state becomes the
/// layer's current or blended-to state, exit when it stops being either, and in every animator frame
/// while it is one of them the update notice, then the root-motion notice and the inverse-kinematics
/// notice (this runtime has neither pass: those two notices simply follow the update). A behaviour is
/// shared by every animator of the controller, so per-animator state belongs in a map keyed by it.
class StateMachineBehaviour : public Object
{
  public:
    using StateInfo = Animator::StateInfo;

    virtual void OnStateEnter(Animator& animator, const StateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(Animator& animator, const StateInfo& stateInfo, int layerIndex);
    virtual void OnStateUpdate(Animator& animator, const StateInfo& stateInfo, int layerIndex);
    virtual void OnStateMove(Animator& animator, const StateInfo& stateInfo, int layerIndex);
    virtual void OnStateIK(Animator& animator, const StateInfo& stateInfo, int layerIndex);
};

} // namespace engine
