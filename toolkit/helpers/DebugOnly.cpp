#include "toolkit/helpers/DebugOnly.h"

#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"

namespace TamselExtra
{

bool DebugOnly::Allowed()
{
    return engine::Application::IsEditor() || engine::Application::IsDebugBuild();
}

void DebugOnly::OnCreate()
{
    if (Allowed())
        return;
    // Freeing the object inside its own creation callback is not possible here: it goes inactive at
    // once, so nothing of it runs, and is destroyed at the end of the frame.
    GetSceneObject()->SetActive(false);
    engine::Object::Destroy(GetSceneObject());
}

} // namespace TamselExtra
