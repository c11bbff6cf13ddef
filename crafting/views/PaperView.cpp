#include "crafting/views/PaperView.h"

#include "engine/object/SceneObject.h"

void PaperView::Hide()
{
    GetSceneObject()->SetActive(false);
}
