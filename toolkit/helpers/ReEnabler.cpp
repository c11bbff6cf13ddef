/*
 * Restarts a component or a whole object by switching it off and on; both actions are registered
 * by name beside the two target references.
 */
#include "toolkit/helpers/ReEnabler.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/SceneObject.h"

namespace TamselExtra
{

void ReEnabler::RegisterFields(engine::TypeBuilder<ReEnabler>& t)
{
    t.Field("targetComponent", &ReEnabler::targetComponent);
    t.Field("targetObject", &ReEnabler::targetObject);
    t.Method("ReEnable", &ReEnabler::ReEnable);
    t.Method("ReActive", &ReEnabler::ReActive);
}

void ReEnabler::ReEnable()
{
    if (engine::Component* c = targetComponent.Get())
    {
        // Switching off first makes the second call a real change; a target that was disabled ends
        // up enabled.
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
}

void ReEnabler::ReActive()
{
    engine::SceneObject* go = targetObject.Get() ? targetObject.Get() : GetSceneObject();
    go->SetActive(false);
    go->SetActive(true);
}

} // namespace TamselExtra
