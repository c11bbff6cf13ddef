/*
 * Copies the target's world position and scale onto the glow after the frame's ordinary updates,
 * then turns it to the camera, with the object's active state and the inner view's switched
 * separately.
 */
#include "crafting/camera/GlowView.h"

#include "core/locator/Globals.h"
#include "crafting/camera/GameViewCamera.h"

void GlowView::SetTarget(engine::Transform* newTarget)
{
    target = newTarget;
    GetSceneObject()->SetActive(true);
}

void GlowView::Hide()
{
    GetSceneObject()->SetActive(false);
}

bool GlowView::EnableView() const
{
    return view && view->ActiveSelf();
}

void GlowView::SetEnableView(bool enable)
{
    if (view)
        view->SetActive(enable);
}

void GlowView::OnLateUpdate()
{
    if (!target)
        return;
    engine::Transform* transform = GetTransform();
    // Position is set before LookAt, which aims from where the glow now stands. With no globals or
    // camera, it keeps its last rotation.
    transform->SetPosition(target->Position());
    transform->SetLocalScale(target->LossyScale());
    Globals* globals = Globals::instance.Get();
    if (GameViewCamera* camera = globals ? globals->gameViewCamera.Get() : nullptr)
        transform->LookAt(camera->GetTransform()->Position());
}

void GlowView::RegisterFields(engine::TypeBuilder<GlowView>& t)
{
    t.Field("view", &GlowView::view);
    t.Field("target", &GlowView::target);
    t.Property("EnableView", &GlowView::EnableView, &GlowView::SetEnableView);
}
