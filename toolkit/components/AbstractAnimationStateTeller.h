#pragma once

#include "engine/motion/StateMachineBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "toolkit/components/AbstractAnimationStateListener.h"

#include <cstdint>
#include <unordered_map>

namespace TamselExtra
{

/// A state script that hands one kind of notice to the listener of kind T on the animator's object.
template <typename T> class AbstractAnimationStateTeller : public engine::StateMachineBehaviour
{
  public:
    /// The listener of kind T for the animator: the remembered one while alive, else looked up on the
    /// animator's object and remembered (a miss too, so a listener added later is found next time).
    static T* GetReceiver(engine::Animator* animator)
    {
        if (!engine::IsAlive(animator))
            return nullptr;
        engine::Ref<T>& slot = _dict()[animator->InstanceId()];
        if (T* alive = slot.Get())
            return alive;
        engine::SceneObject* go = animator->GetSceneObject();
        slot = go ? go->GetComponent<T>() : nullptr;
        return slot.Get();
    }

    /// Forwards the notice to the receiver, when there is one.
    static void Tell(engine::Animator* animator, const StateInfo& stateInfo, int layerIndex)
    {
        if (T* receiver = GetReceiver(animator))
            receiver->Listen(animator, stateInfo, layerIndex);
    }

    /// Forgets every remembered listener (tests).
    static void ClearCache() { _dict().clear(); }

  private:
    // Keyed by the animator's instance id, which is never reused.
    static std::unordered_map<uint64_t, engine::Ref<T>>& _dict()
    {
        static std::unordered_map<uint64_t, engine::Ref<T>> dict;
        return dict;
    }
};

class AnimationStateEnterTeller : public AbstractAnimationStateTeller<AnimationStateEnterListener>
{
  public:
    void OnStateEnter(engine::Animator& animator, const StateInfo& stateInfo, int layerIndex) override
    {
        Tell(&animator, stateInfo, layerIndex);
    }
};

class AnimationStateExitTeller : public AbstractAnimationStateTeller<AnimationStateExitListener>
{
  public:
    void OnStateExit(engine::Animator& animator, const StateInfo& stateInfo, int layerIndex) override
    {
        Tell(&animator, stateInfo, layerIndex);
    }
};

class AnimationStateUpdateTeller : public AbstractAnimationStateTeller<AnimationStateUpdateListener>
{
  public:
    void OnStateUpdate(engine::Animator& animator, const StateInfo& stateInfo, int layerIndex) override
    {
        Tell(&animator, stateInfo, layerIndex);
    }
};

class AnimationStateMoveTeller : public AbstractAnimationStateTeller<AnimationStateMoveListener>
{
  public:
    void OnStateMove(engine::Animator& animator, const StateInfo& stateInfo, int layerIndex) override
    {
        Tell(&animator, stateInfo, layerIndex);
    }
};

class AnimationStateIKTeller : public AbstractAnimationStateTeller<AnimationStateIKListener>
{
  public:
    void OnStateIK(engine::Animator& animator, const StateInfo& stateInfo, int layerIndex) override
    {
        Tell(&animator, stateInfo, layerIndex);
    }
};

} // namespace TamselExtra
