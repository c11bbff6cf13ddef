/*
 * Changes the layer of a whole object tree by recursion, parent before children.
 */
#include "crafting/wire/RubberGameObjectUtility.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void RubberGameObjectUtility::MoveToLayer(engine::SceneObject* root, int layer)
{
    // A null root is ignored. The old layers are not remembered, so a caller who wants them back
    // must save them first.
    if (!root)
        return;
    root->SetLayer(layer);
    engine::Transform* transform = root->GetTransform();
    for (size_t i = 0; i < transform->ChildCount(); ++i)
        MoveToLayer(transform->GetChild(i)->GetSceneObject(), layer);
}
