/*
 * Activates its object when the given step equals its own gameStep and deactivates it for any
 * other step.
 */
#include "screens/menu/HelpTexElement.h"

#include "engine/object/SceneObject.h"

void HelpTexElement::Setup(GameStep step)
{
    GetSceneObject()->SetActive(step == gameStep);
}

void HelpTexElement::RegisterFields(engine::TypeBuilder<HelpTexElement>& t)
{
    t.Field("gameStep", &HelpTexElement::gameStep);
}
