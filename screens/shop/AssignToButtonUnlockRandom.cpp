/*
 * Hands the BaseContentView on its own scene object to the button. When several grids refer to one
 * button, the grid enabled last receives its taps.
 */
#include "screens/shop/AssignToButtonUnlockRandom.h"

#include "engine/object/SceneObject.h"

void AssignToButtonUnlockRandom::OnEnable()
{
    if (ButtonUnlockRandom* target = buttonUnlockRandom.Get())
        target->Setup(GetSceneObject()->GetComponent<BaseContentView>());
}

void AssignToButtonUnlockRandom::RegisterFields(engine::TypeBuilder<AssignToButtonUnlockRandom>& t)
{
    t.Field("buttonUnlockRandom", &AssignToButtonUnlockRandom::buttonUnlockRandom);
}
