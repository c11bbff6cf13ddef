#include "toolkit/helpers/Initialization.h"

#include "engine/object/SceneManager.h"

#include <memory>

namespace TamselExtra
{

void Initialization::OnBeforeSceneLoadRuntimeMethod() {}

void Initialization::OnAfterSceneLoadRuntimeMethod() {}

void Initialization::Install()
{
    OnBeforeSceneLoadRuntimeMethod();
    auto id = std::make_shared<int>(0);
    *id = engine::SceneManager::AddSceneLoaded(
        [id](engine::Scene&)
        {
            engine::SceneManager::RemoveSceneLoaded(*id);
            OnAfterSceneLoadRuntimeMethod();
        });
}

} // namespace TamselExtra
