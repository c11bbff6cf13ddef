#include "game/GameTypes.h"

#include "core/CoreTypes.h"
#include "core/locator/SceneServiceTypes.h"
#include "core/save/SaveTypes.h"

namespace game
{
void RegisterGameTypes()
{
    core::RegisterCoreTypes();
    core::RegisterSceneServiceTypes();
    RegisterSaveTypes();
}
} // namespace game
