#pragma once

#include "engine/motion/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class StateMachineBehaviour;

/// Plain data of an animator's state machines: parameters, and per layer the states with their clips
/// and the transitions between them. Content loaders fill it; many animators may share one.
struct AnimatorController
{
    /// Kind of a parameter.
    enum class ParameterType
    {
        Float,
        Int,
        Bool,
        Trigger ///< a bool that a transition using it resets
    };

    /// A named parameter with its starting value.
    struct Parameter
    {
        /// Name (hashed with Animator::StringToHash for id access).
        std::string name;
        /// Kind.
        ParameterType type = ParameterType::Float;
        /// Starting value (Float; Int and Bool read it as a number and as non-zero).
        float defaultValue = 0.f;
    };

    /// How a condition compares its parameter.
    enum class ConditionMode
    {
        If,      ///< bool or trigger is set
        IfNot,   ///< bool or trigger is not set
        Greater, ///< float or int above the threshold
        Less,    ///< float or int below the threshold
        Equals,  ///< int equal to the threshold
        NotEqual ///< int not equal to the threshold
    };

    /// One test of a transition.
    struct Condition
    {
        /// Parameter name.
        std::string parameter;
        /// Comparison.
        ConditionMode mode = ConditionMode::If;
        /// Value compared with.
        float threshold = 0.f;
    };

    /// A move to another state when every condition holds (and the exit time passed, when used).
    struct Transition
    {
        /// Name of the destination state in the same layer.
        std::string destination;
        /// All must hold; a transition without conditions needs an exit time.
        std::vector<Condition> conditions;
        /// True: the transition waits until the state's normalised time reaches `exitTime`.
        bool hasExitTime = false;
        /// Normalised time of the source state (1 = one pass of its clip); below 1 on a looping
        /// state it is reached once per pass.
        float exitTime = 1.f;
        /// Seconds (of animator time) the blend into the destination takes; 0 switches at once.
        float duration = 0.f;
        /// Normalised time the destination starts at.
        float offset = 0.f;
    };

    /// One state: a clip played at a speed.
    struct State
    {
        /// Name (hashed for id access).
        std::string name;
        /// Played clip; null plays nothing for `emptyLength` seconds per pass.
        std::shared_ptr<const AnimationClip> clip;
        /// Seconds of one pass when there is no clip.
        float emptyLength = 1.f;
        /// Speed multiplier.
        float speed = 1.f;
        /// Name of a float parameter that multiplies the speed; empty for none.
        std::string speedParameter;
        /// Tag (hashed for state queries).
        std::string tag;
        /// Transitions out of this state, tried in order.
        std::vector<Transition> transitions;
        /// Scripts told of the state's enter, exit and frames (shared by every animator).
        std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
    };

    /// One state machine; later layers overwrite the values of earlier ones.
    struct Layer
    {
        /// Name.
        std::string name;
        /// The states.
        std::vector<State> states;
        /// Name of the state entered first; empty takes the first state.
        std::string defaultState;
        /// Transitions tried from any state before the state's own.
        std::vector<Transition> anyStateTransitions;
    };

    /// Name of the controller.
    std::string name;
    /// The parameters.
    std::vector<Parameter> parameters;
    /// The layers (at least one to play anything).
    std::vector<Layer> layers;
};

} // namespace engine
