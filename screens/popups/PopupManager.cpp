#include "screens/popups/PopupManager.h"

#include "engine/object/SceneObject.h"

void PopupManager::Init()
{
    if (init)
        return;
    init = true;
    const engine::SceneObject* self = GetSceneObject();
    for (size_t i = 0; i < self->ChildCount(); ++i)
    {
        // Only the child's own component counts, not one further down.
        if (Popup* popup = self->Child(i)->GetComponent<Popup>())
        {
            listPopup.emplace_back(popup);
            popup->Init();
        }
    }
    if (Popup* popup = defaultPopup.Get())
        popup->Open();
}

void PopupManager::RegisterFields(engine::TypeBuilder<PopupManager>& t)
{
    t.Field("defaultPopup", &PopupManager::defaultPopup);
}
