#include "toolkit/helpers/DestroyWhenEmpty.h"

#include "engine/object/SceneObject.h"

namespace TamselExtra
{

void DestroyWhenEmpty::OnUpdate()
{
    if (GetSceneObject()->ChildCount() == 0)
        engine::Object::DestroyImmediate(GetSceneObject());
}

} // namespace TamselExtra
