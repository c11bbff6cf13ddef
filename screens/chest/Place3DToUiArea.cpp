/*
 * Films a single spawned object with a dedicated camera and hands out the camera's target texture.
 * ShowObject and Hide switch the camera's object on and off, while the texture lasts from creation
 * to destruction and is reused between showings.
 */
#include "screens/chest/Place3DToUiArea.h"

#include "engine/core/Console.h"

void Place3DToUiArea::OnCreate()
{
    engine::Camera* camera = renderCamera.Get();
    // A target already set on the camera is kept. m_ownTexture is filled only here, which is how
    // OnDestroy knows whether there is a texture to destroy.
    if (camera && !camera->TargetTexture())
    {
        m_ownTexture = engine::RenderTexture::Create(textureWidth, textureHeight);
        camera->SetTargetTexture(m_ownTexture.Get());
    }
}

void Place3DToUiArea::OnDestroy()
{
    if (engine::RenderTexture* texture = m_ownTexture.Get())
    {
        // Detach before destroying, so the camera is not left aimed at a dead texture. If the
        // camera has since been given another target, that one is left in place.
        if (engine::Camera* camera = renderCamera.Get(); camera && camera->TargetTexture() == texture)
            camera->SetTargetTexture(nullptr);
        engine::Object::Destroy(texture);
    }
}

engine::RenderTexture* Place3DToUiArea::RenderTexture() const
{
    const engine::Camera* camera = renderCamera.Get();
    return camera ? camera->TargetTexture() : nullptr;
}

engine::SceneObject* Place3DToUiArea::ShowObject(const engine::TemplateRef& templ)
{
    // The old object goes first, so repeated calls do not pile up instances under store.
    DestroyCurrentObject();
    engine::SceneObject* instance = templ.Instantiate(store.Get());
    currentObj = instance;
    if (engine::Camera* camera = renderCamera.Get())
        camera->GetSceneObject()->SetActive(true);
    return instance;
}

void Place3DToUiArea::DestroyCurrentObject()
{
    if (engine::SceneObject* object = currentObj.Get())
        engine::Object::Destroy(object);
    currentObj = nullptr;
}

void Place3DToUiArea::Hide()
{
    DestroyCurrentObject();
    if (engine::Camera* camera = renderCamera.Get())
        camera->GetSceneObject()->SetActive(false);
}

void Place3DToUiArea::RegisterFields(engine::TypeBuilder<Place3DToUiArea>& t)
{
    t.Field("renderCamera", &Place3DToUiArea::renderCamera);
    t.Field("store", &Place3DToUiArea::store);
    t.Field("currentObj", &Place3DToUiArea::currentObj);
    t.Field("textureWidth", &Place3DToUiArea::textureWidth);
    t.Field("textureHeight", &Place3DToUiArea::textureHeight);
    t.Method("Hide", &Place3DToUiArea::Hide);
}
