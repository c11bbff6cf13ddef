/*
 * Passes each typed call on to the scene event that carries the same kind of value, keeping no
 * state of its own. The registration ties both halves to content: fields hold the bound listeners,
 * and methods are what a clip event can call by name.
 */
#include "toolkit/components/AnimationClipEventTeller.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra
{

void AnimationClipEventTeller::OnEvent()
{
    onEvent.Invoke();
}

void AnimationClipEventTeller::OnFloat(float f)
{
    onFloatEvent.Invoke(f);
}

void AnimationClipEventTeller::OnInt(int i)
{
    onIntEvent.Invoke(i);
}

// The text arrives by value, so it can be moved into the event.
void AnimationClipEventTeller::OnString(std::string s)
{
    onStringEvent.Invoke(std::move(s));
}

void AnimationClipEventTeller::OnObject(engine::Object* o)
{
    onObjectEvent.Invoke(o);
}

void AnimationClipEventTeller::RegisterFields(engine::TypeBuilder<AnimationClipEventTeller>& t)
{
    t.Field("onEvent", &AnimationClipEventTeller::onEvent);
    t.Field("onFloatEvent", &AnimationClipEventTeller::onFloatEvent);
    t.Field("onIntEvent", &AnimationClipEventTeller::onIntEvent);
    t.Field("onStringEvent", &AnimationClipEventTeller::onStringEvent);
    t.Field("onObjectEvent", &AnimationClipEventTeller::onObjectEvent);
    // These strings are the function names clips refer to; renaming one cuts off clips that use
    // it.
    t.Method("OnEvent", &AnimationClipEventTeller::OnEvent);
    t.Method("OnFloat", &AnimationClipEventTeller::OnFloat);
    t.Method("OnInt", &AnimationClipEventTeller::OnInt);
    t.Method("OnString", &AnimationClipEventTeller::OnString);
    t.Method("OnObject", &AnimationClipEventTeller::OnObject);
}

} // namespace TamselExtra
