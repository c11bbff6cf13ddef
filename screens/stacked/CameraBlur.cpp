/*
 * Runs a blur pass on the camera of the same object and fades its strength with unscaled tweens.
 * The current width is kept in the material alone, so the tweens read and write it there through
 * Width and SetWidth. Enabling the component adds the image effect and disabling it removes it,
 * which is why Disable lets its tween finish before it switches the component off. The popup
 * callbacks choose between the two fades by the container's popup count.
 */
#include "screens/stacked/CameraBlur.h"

#include "engine/content/TypeBuilder.h"
#include "engine/motion/Tweens.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "screens/stacked/PopupContainer.h"

namespace
{
constexpr const char* WidthProperty = "_Width";
}

CameraBlur* CameraBlur::Any()
{
    return engine::SceneObject::FindObjectOfType<CameraBlur>(true);
}

void CameraBlur::OnCreate()
{
    effectiveMat = engine::Ref<engine::Material>(engine::Material::Create(blurShader));
    SetEnabled(false);
}

void CameraBlur::OnDestroy()
{
    if (engine::Material* m = effectiveMat.Get())
        engine::Object::Destroy(m);
}

void CameraBlur::OnEnable()
{
    // Looked up again at each enabling. Without a camera no effect is added, and OnDisable then
    // has nothing to remove.
    m_camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    engine::Camera* cam = m_camera.Get();
    if (!cam)
        return;
    const engine::Ref<CameraBlur> self(this);
    m_effect = cam->AddImageEffect(
        [self](engine::RenderTexture* source, engine::RenderTexture* destination)
        {
            // The callback can outlive the component, so it goes through a Ref and passes a null
            // material once the component is gone.
            CameraBlur* b = self.Get();
            engine::Graphics::Blit(source, destination, b ? b->effectiveMat.Get() : nullptr);
        });
}

void CameraBlur::OnDisable()
{
    if (engine::Camera* cam = m_camera.Get())
        cam->RemoveImageEffect(m_effect);
    m_effect = 0;
}

float CameraBlur::Width() const
{
    const engine::Material* m = effectiveMat.Get();
    return m ? m->GetFloat(WidthProperty) : 0.f;
}

void CameraBlur::SetWidth(float width)
{
    if (engine::Material* m = effectiveMat.Get())
        m->SetFloat(WidthProperty, width);
}

void CameraBlur::Enable(float duration)
{
    SetEnabled(true);
    SetWidth(0.f);
    // A fade-out still running must stop here, because its completion would switch the component
    // off during the new blur.
    engine::Tweens::KillTarget(this);
    const engine::Ref<CameraBlur> self(this);
    engine::TweenPtr tween = engine::Tweens::To([self] { return self.Get() ? self.Get()->Width() : 0.f; },
                                                [self](float w)
                                                {
                                                    if (CameraBlur* b = self.Get())
                                                        b->SetWidth(w);
                                                },
                                                blurWidth, duration);
    tween->SetUnscaledTime().SetTarget(this);
}

void CameraBlur::Disable(float duration)
{
    engine::Tweens::KillTarget(this);
    const engine::Ref<CameraBlur> self(this);
    engine::TweenPtr tween = engine::Tweens::To([self] { return self.Get() ? self.Get()->Width() : 0.f; },
                                                [self](float w)
                                                {
                                                    if (CameraBlur* b = self.Get())
                                                        b->SetWidth(w);
                                                },
                                                0.f, duration);
    tween->SetUnscaledTime().SetTarget(this).OnComplete(
        [self]
        {
            if (CameraBlur* b = self.Get())
                b->SetEnabled(false);
        });
}

void CameraBlur::UpdateBlurWidth()
{
    SetWidth(blurWidth);
}

void CameraBlur::OnPopupBeginShow(PopupContainer* container)
{
    // The container pushes a popup before showing it, so 1 means the stack was empty or its sole
    // popup has just been replaced. In the second case the blur starts again from 0.
    if (container && container->PopupCount() == 1)
        Enable(0.1f);
}

void CameraBlur::OnPopupBeginDismiss(PopupContainer* container)
{
    // The leaving popup is still counted here: with two stacked the count is 2, and the blur stays
    // for the one below.
    if (container && container->PopupCount() == 1)
        Disable(0.1f);
}

void CameraBlur::RegisterFields(engine::TypeBuilder<CameraBlur>& t)
{
    t.Field("blurShader", &CameraBlur::blurShader);
    t.Field("blurWidth", &CameraBlur::blurWidth);
    t.Method("DoEnable", &CameraBlur::DoEnable);
    t.Method("DoDisable", &CameraBlur::DoDisable);
    t.Method("UpdateBlurWidth", &CameraBlur::UpdateBlurWidth);
    t.Method("OnPopupBeginShow", &CameraBlur::OnPopupBeginShow);
    t.Method("OnPopupBeginDismiss", &CameraBlur::OnPopupBeginDismiss);
}
