/*
 * Switches the scene object first and reports afterwards, so a callback sees the new state; an
 * unset callback is skipped.
 */
#include "core/pool/ObjPooler.h"

#include "engine/object/SceneObject.h"

void ObjPooler::SetEvent(Callback onActive, Callback onInactive)
{
    onAcitve = std::move(onActive);
    this->onInactive = std::move(onInactive);
}

void ObjPooler::Inactive()
{
    GetSceneObject()->SetActive(false);
    if (onInactive)
        onInactive(this);
}

void ObjPooler::Active()
{
    GetSceneObject()->SetActive(true);
    if (onAcitve)
        onAcitve(this);
}
