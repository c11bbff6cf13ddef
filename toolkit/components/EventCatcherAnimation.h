#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/motion/AnimationClip.h"
#include "engine/object/Component.h"

#include <string>

namespace engine
{
template <typename T> class TypeBuilder;
}

namespace TamselExtra
{

/// Receives animation-clip events on its object and re-raises them as bound events. A clip event with
/// a text and a number together names AnimEventStringFloat with a record parameter
/// {"stringParameter": ..., "floatParameter": ...}.
class EventCatcherAnimation : public engine::Component
{
  public:
    using AnimEvtStr = engine::SceneEvent<std::string>;
    using AnimEvtFl = engine::SceneEvent<float>;
    /// Listeners get the text and the number as one record.
    using AnimEvtStrFl = engine::SceneEvent<engine::AnimationClip::TextAndNumber>;

    // Members, so they exist from the component's creation on.
    AnimEvtStr stringEvents;
    AnimEvtFl floatEvents;
    AnimEvtStrFl stringFloatEvents;

    void AnimEventString(const std::string& s);
    void AnimEventFloat(float f);
    void AnimEventStringFloat(const std::string& s, float f);
    void AnimEventStringFloatRecord(const engine::AnimationClip::TextAndNumber& args);

    static void RegisterFields(engine::TypeBuilder<EventCatcherAnimation>& t);
};

} // namespace TamselExtra
