#pragma once

#include "engine/content/AnimationCurve.h"
#include "engine/content/Value.h"

#include <string>
#include <vector>

namespace engine
{

class SceneObject;

/// Plain data of one animation: curves bound to values of the animated object or of its children,
/// and events at clip times. Content loaders fill it; an Animator plays it through a controller state.
struct AnimationClip
{
    /// Which value a curve drives.
    enum class Channel
    {
        LocalPositionX,
        LocalPositionY,
        LocalPositionZ,
        LocalEulerX, ///< degrees
        LocalEulerY,
        LocalEulerZ,
        LocalScaleX,
        LocalScaleY,
        LocalScaleZ,
        Active,            ///< the object's own active flag: on while the curve is above 0.5
        Field,             ///< a registered float member named by `member` ("Component.field")
        AnchoredPositionX, ///< of an interface element's RectTransform (ignored on a plain Transform)
        AnchoredPositionY,
        SizeDeltaX,
        SizeDeltaY
    };

    /// One curve and the value it drives.
    struct Binding
    {
        /// "child/grandchild" path from the animated object; empty for the object itself.
        std::string path;
        /// The driven value.
        Channel channel = Channel::LocalPositionX;
        /// For Channel::Field: registered component type name and member, "Component.field".
        std::string member;
        /// Value over clip time (seconds).
        AnimationCurve curve;
    };

    /// The argument of an event that carries a text and a number together: a method taking it is
    /// called when the event's parameter is a record {"stringParameter": ..., "floatParameter": ...}.
    struct TextAndNumber
    {
        std::string stringParameter;
        float floatParameter = 0.f;
    };

    /// A call of a registered method, by name, on every component of the animated object.
    struct Event
    {
        /// Clip time in seconds.
        float time = 0.f;
        /// Method name looked up through the type registry.
        std::string function;
        /// Argument of a one-argument method; null calls the method without arguments.
        Value parameter;
    };

    /// Name of the clip.
    std::string name;
    /// Seconds of one pass; 0 takes the last key time of the curves.
    float length = 0.f;
    /// True: the clip repeats while its state plays.
    bool loop = false;
    /// The curves.
    std::vector<Binding> bindings;
    /// The events, in any order.
    std::vector<Event> events;

    /// Seconds of one pass (the given length, else the last key time; never below 0).
    float Length() const
    {
        if (length > 0.f)
            return length;
        float last = 0.f;
        for (const Binding& b : bindings)
            last = b.curve.LastKeyTime() > last ? b.curve.LastKeyTime() : last;
        return last;
    }

    /// Writes the values the curves have at `time` (seconds; wrapped for a looping clip, else
    /// clamped into the clip) onto `target` and its children found by the bindings' paths, as an
    /// animator playing the clip would, without running events and without an animator.
    void SampleAnimation(SceneObject& target, float time) const;
};

} // namespace engine
