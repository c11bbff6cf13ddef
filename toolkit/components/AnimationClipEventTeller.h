#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/object/Component.h"

#include <string>

namespace engine
{
class Object;
template <typename T> class TypeBuilder;
} // namespace engine

namespace TamselExtra
{

/// Re-raises animation-clip events as scene events: clips name OnEvent, OnFloat, OnInt, OnString or
/// OnObject as their function.
class AnimationClipEventTeller : public engine::Component
{
  public:
    engine::SceneEvent<> onEvent;
    engine::SceneEvent<float> onFloatEvent;
    engine::SceneEvent<int> onIntEvent;
    engine::SceneEvent<std::string> onStringEvent;
    engine::SceneEvent<engine::Object*> onObjectEvent;

    void OnEvent();
    void OnFloat(float f);
    void OnInt(int i);
    void OnString(std::string s);
    void OnObject(engine::Object* o);

    static void RegisterFields(engine::TypeBuilder<AnimationClipEventTeller>& t);
};

} // namespace TamselExtra
