/*
 * Switches the component's scene object off when build preparation calls it.
 */
#include "core/tools/DisableForBuild.h"

#include "engine/object/SceneObject.h"

void DisableForBuild::PrepareForBuild()
{
    GetSceneObject()->SetActive(false);
}
