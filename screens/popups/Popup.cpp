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
