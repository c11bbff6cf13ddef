#include "game/GameTypes.h"

#include "core/CoreTypes.h"
#include "core/binding/DataInterfaceTypes.h"
#include "core/locator/SceneServiceTypes.h"
#include "core/save/SaveTypes.h"
#include "core/sound/MediaTypes.h"
#include "services/consent/ConsentTypes.h"

namespace game
{
void RegisterGameTypes()
{
    // First: the consent module owns the names of its types ("GdprRoot", ...).
    GDPR::RegisterConsentTypes();
    core::RegisterCoreTypes();
    core::RegisterDataInterfaceTypes();
    core::RegisterSceneServiceTypes();
    RegisterSaveTypes();
    RegisterMediaTypes();
}
} // namespace game
