#include "toolkit/helpers/DontDestroyOnLoad.h"

#include "engine/object/SceneObject.h"

namespace TamselExtra
{

void DontDestroyOnLoad::OnCreate()
{
    engine::SceneObject::KeepAcrossLoads(GetSceneObject());
}

} // namespace TamselExtra
