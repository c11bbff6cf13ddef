#include "game/GameTypes.h"

#include "core/CoreTypes.h"
#include "core/save/SaveTypes.h"

namespace game
{
void RegisterGameTypes()
{
    core::RegisterCoreTypes();
    RegisterSaveTypes();
}
} // namespace game
