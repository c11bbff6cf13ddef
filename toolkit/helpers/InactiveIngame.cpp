#include "toolkit/helpers/InactiveIngame.h"

#include "engine/object/SceneObject.h"

namespace TamselExtra
{

void InactiveIngame::OnCreate()
{
    GetSceneObject()->SetActive(false);
}

} // namespace TamselExtra
