/*
 * Switches off the whole scene object, not just this component.
 */
#include "core/device/iPhoneX.h"

#include "engine/object/SceneObject.h"

void iPhoneX::Reset()
{
    GetSceneObject()->SetActive(false);
}
