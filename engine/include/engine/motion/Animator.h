#pragma once

#include "engine/motion/AnimatorController.h"
#include "engine/object/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Plays an AnimatorController on its object: per layer one current state whose clip drives transform
/// values, child active flags and registered float fields, transitions on parameters and exit times,
/// and animation events that call registered methods by name (TypeRegistry::Invoke) on every
/// component of the object. Animators advance after the tweens (FrameStage::Animators) while active
/// and enabled; each frame: time advances, events in the passed clip time run, transitions are
/// tried, then the clips are sampled.
class Animator : public Component
{
  public:
    /// What the state queries report about one state.
    struct StateInfo
    {
        /// The state's name ("" when the layer has no state).
        std::string name;
        /// StringToHash of the name.
        int nameHash = 0;
        /// StringToHash of "layer name.state name".
        int fullPathHash = 0;
        /// StringToHash of the tag.
        int tagHash = 0;
        /// Passes played: 0..1 in the first pass, above 1 after it (loops count up).
        float normalizedTime = 0.f;
        /// Seconds of one pass of the state's clip.
        float length = 0.f;
        /// The state's speed multiplier (with its speed parameter).
        float speed = 1.f;
        /// The value of the state's speed parameter (1 when it has none).
        float speedMultiplier = 1.f;
        /// True for a looping clip.
        bool loop = false;
    };

    Animator();
    ~Animator() override;

    /// Stable 32-bit hash of a parameter or state name (the id form of the by-name calls).
    static int StringToHash(std::string_view name);

    /// Assigns a controller (shared; null stops animating). Parameters go back to their defaults and
    /// every layer restarts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller (may be null).
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }

    /// Sets a float parameter; an unknown name is a warning.
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    /// A float parameter (0 when unknown).
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    /// Sets an int parameter.
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    /// An int parameter (0 when unknown).
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    /// Sets a bool parameter.
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    /// A bool parameter (false when unknown).
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    /// Sets a trigger: it stays set until a transition uses it or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    /// Clears a trigger.
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    /// True when a parameter of that name exists.
    bool HasParameter(std::string_view name) const;

    /// Playback speed multiplier of every layer (1 normal, 0 holds the pose); negative counts as 0.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    /// True: advance on unscaled time.
    bool UsesUnscaledTime() const { return m_unscaled; }
    void SetUnscaledTime(bool unscaled) { m_unscaled = unscaled; }

    /// Jumps to a state at a normalised time (`normalizedTime` below 0 keeps the start); `layer` -1
    /// takes the first layer that has the state. The new pose is applied at once; events between the
    /// start and the given time do not run. An unknown state is an error line and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = -1.f);
    void Play(int stateHash, int layer = -1, float normalizedTime = -1.f);

    /// The current state of a layer (the source while a transition blends).
    StateInfo GetCurrentStateInfo(int layer = 0) const;
    /// The destination of a running transition (empty name when none).
    StateInfo GetNextStateInfo(int layer = 0) const;
    /// True while a layer blends between two states.
    bool IsInTransition(int layer = 0) const;
    /// Name of the current state of a layer ("" when none).
    std::string CurrentStateName(int layer = 0) const;
    /// True when the current state of a layer has this name.
    bool IsInState(std::string_view state, int layer = 0) const;
    /// Number of layers of the controller.
    int LayerCount() const;

    /// Advances every active animator (the frame hook calls it; tests may too).
    static void UpdateAll(float scaledSeconds, float unscaledSeconds);
    /// Advances this animator by seconds of its clock (before its speed).
    void Advance(float seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct ParameterValue
    {
        int hash = 0;
        AnimatorController::ParameterType type = AnimatorController::ParameterType::Float;
        float value = 0.f;
    };
    struct LayerState
    {
        int state = -1;
        float time = 0.f; // seconds into the state (speed applied)
        int next = -1;
        float nextTime = 0.f;
        float blendElapsed = 0.f;
        float blendDuration = 0.f;
        std::vector<int> told; // states whose scripts had their enter notice
    };

    ParameterValue* FindParameter(int hash, AnimatorController::ParameterType type, const char* call);
    const ParameterValue* FindParameter(int hash) const;
    void ResetState();
    void Enter(int layer, int state, float time, bool runEvents);
    bool TryTransitions(int layer, float previousTime);
    bool Holds(const AnimatorController::Transition& transition, const AnimatorController::State& state,
               float previousTime, float time) const;
    void Consume(const AnimatorController::Transition& transition);
    int FindState(int layer, std::string_view name) const;
    int FindStateByHash(int layer, int hash) const;
    float StateSpeed(const AnimatorController::State& state) const;
    float StateLength(const AnimatorController::State& state) const;
    StateInfo Info(int layer, int state, float time) const;
    bool RunEvents(int layer, int state, float from, float to, bool inclusiveFrom);
    void Sample();
    bool TellBehaviours();

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<ParameterValue> m_parameters;
    std::vector<LayerState> m_layers;
    float m_speed = 1.f;
    bool m_unscaled = false;
    bool m_entered = false;
    unsigned m_generation = 0; // bumped when the controller changes under a running event
};

} // namespace engine
