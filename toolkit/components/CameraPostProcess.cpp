/*
 * Hooks an image effect into the camera on the same object while enabled, and takes it out again
 * when disabled.
 */
#include "toolkit/components/CameraPostProcess.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace TamselExtra
{

void CameraPostProcess::RegisterFields(engine::TypeBuilder<CameraPostProcess>& t)
{
    t.Field("isOn", &CameraPostProcess::isOn);
    t.Field("material", &CameraPostProcess::material);
}

void CameraPostProcess::OnEnable()
{
    m_camera = GetComponent<engine::Camera>();
    engine::Camera* cam = m_camera.Get();
    if (!cam)
        return;
    const engine::Ref<CameraPostProcess> self(this);
    m_effect = cam->AddImageEffect(
        [self](engine::RenderTexture* source, engine::RenderTexture* destination)
        {
            // Looked up on every call, so changes to isOn or the material show at once without
            // hooking in again; a null material means a plain copy.
            CameraPostProcess* p = self.Get();
            engine::Material* m = p && p->isOn ? p->material.Get() : nullptr;
            engine::Graphics::Blit(source, destination, m);
        });
}

void CameraPostProcess::OnDisable()
{
    // Uses the camera remembered in OnEnable, because the effect id belongs to that one.
    if (engine::Camera* cam = m_camera.Get())
        cam->RemoveImageEffect(m_effect);
    m_effect = 0;
}

} // namespace TamselExtra
