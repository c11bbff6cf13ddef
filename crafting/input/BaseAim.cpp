/*
 * Switches the aim's own scene object on and off; the throw's values go unused here and matter to
 * the kinds that override Show.
 */
#include "crafting/input/BaseAim.h"

#include "engine/object/SceneObject.h"

void BaseAim::Hide()
{
    GetSceneObject()->SetActive(false);
}

void BaseAim::Show(const engine::Vector3& from, const engine::Vector3& direction, float forceFactor,
                   float multiplier)
{
    (void)from;
    (void)direction;
    (void)forceFactor;
    (void)multiplier;
    GetSceneObject()->SetActive(true);
}

void BaseAim::RegisterFields(engine::TypeBuilder<BaseAim>& t)
{
    (void)t;
}
