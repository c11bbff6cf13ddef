/*
 * Ties the open state to the object's activity: OnOpen runs after activation, OnClose before
 * deactivation.
 */
#include "screens/popups/Popup.h"

#include "engine/object/SceneObject.h"

void Popup::Open()
{
    GetSceneObject()->SetActive(true);
    OnOpen();
}

void Popup::Close()
{
    OnClose();
    GetSceneObject()->SetActive(false);
}

void Popup::RegisterFields(engine::TypeBuilder<Popup>& t)
{
    t.Method("Open", &Popup::Open);
    t.Method("Close", &Popup::Close);
    t.Method("ShowMe", &Popup::ShowMe);
}
