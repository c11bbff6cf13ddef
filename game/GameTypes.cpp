#include "game/GameTypes.h"

#include "core/CoreTypes.h"
#include "core/binding/DataInterfaceTypes.h"
#include "core/locator/SceneServiceTypes.h"
#include "core/save/SaveTypes.h"
#include "core/sound/MediaTypes.h"

namespace game
{
void RegisterGameTypes()
{
    core::RegisterCoreTypes();
    core::RegisterDataInterfaceTypes();
    core::RegisterSceneServiceTypes();
    RegisterSaveTypes();
    RegisterMediaTypes();
}

void StartUp()
{
    core::ConnectTranslations();
}
} // namespace game
