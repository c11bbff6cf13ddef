#include "toolkit/helpers/ObjectUtils.h"

#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"

namespace TamselExtra
{

std::vector<engine::SceneObject*> ObjectUtils::ActiveSceneRoots()
{
    const engine::Scene* scene = engine::SceneManager::ActiveScene();
    return scene ? scene->GetRootObjects() : std::vector<engine::SceneObject*>();
}

} // namespace TamselExtra
