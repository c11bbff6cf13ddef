/*
 * Passes the scene object behind the entering collider to the engine for destruction.
 */
#include "core/locator/DESTROYER.h"

#include "engine/physics/Collider.h"

void DESTROYER::OnTriggerEnter(engine::Collider& other)
{
    engine::Object::Destroy(other.GetSceneObject());
}
