/*
 * Places a crafting tool on the current model and turns its strikes into rays. SetRay takes the
 * pose from a camera ray, and InvokeOnHit later builds a new ray from that pose, so a strike
 * follows the place the tool has glided to rather than the newest camera ray.
 */
#include "crafting/tools/ToolView.h"

#include "core/locator/Globals.h"
#include "crafting/model/ModelController.h"
#include "crafting/model/ModelView.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

namespace
{
/// Share of the remaining way the tool covers per call while gliding.
constexpr float GlideShare = 0.3f;

ModelView* CurrentModel()
{
    Globals* globals = Globals::instance.Get();
    ModelController* controller = globals ? globals->modelController.Get() : nullptr;
    return controller ? controller->CurrentModel() : nullptr;
}
} // namespace

void ToolView::Show()
{
    SetActive(true);
}

void ToolView::Hide()
{
    SetActive(false);
}

void ToolView::SetActive(bool active)
{
    GetSceneObject()->SetActive(active);
}

float ToolView::AnimSpeed() const
{
    return anim ? anim->GetFloat("Speed") : 0.f;
}

void ToolView::SetAnimSpeed(float speed)
{
    if (anim)
        anim->SetFloat("Speed", speed);
}

void ToolView::SetRay(const engine::Ray& ray, bool moveImediately)
{
    ModelView* model = CurrentModel();
    if (!model)
        return;
    const ModelView::HitData hit = model->WorldRayToHitData(ray);
    if (!hit.hit)
        return;
    // The share counts per call, not per second: 0.3 leaves 0.7 of the way, so after three calls
    // on a still target about 34 % remains.
    const float t = moveImediately ? 1.f : GlideShare;
    engine::Transform* transform = GetTransform();
    transform->SetPosition(engine::Vector3::Lerp(transform->Position(), hit.point, t));
    // The normal is negated so that the tool faces into the surface it stands on.
    const engine::Vector3 forward = engine::Vector3::Lerp(transform->Forward(), -hit.normal, t);
    // Halfway between opposite facings there is no direction to turn to; keep the old one then.
    if (forward.SqrMagnitude() > 1e-8f)
        transform->SetForward(forward);
}

void ToolView::InvokeOnHit()
{
    if (!m_canWork)
        return;
    const engine::Transform* transform = GetTransform();
    const engine::Vector3 forward = transform->Forward().Normalized();
    // SetRay can leave the tool exactly on the surface, so the ray starts one unit behind it: at z
    // 5 facing +z it starts at z 4.
    const engine::Ray ray(transform->Position() - forward, forward);
    if (OnHit.HasHandlers())
        OnHit.Raise(ray);
}

void ToolView::RegisterFields(engine::TypeBuilder<ToolView>& t)
{
    t.Field("anim", &ToolView::anim);
    t.Property("CanWork", &ToolView::CanWork, &ToolView::SetCanWork);
    t.Property("AnimSpeed", &ToolView::AnimSpeed, &ToolView::SetAnimSpeed);
    t.Method("InvokeOnHit", &ToolView::InvokeOnHit);
    t.Method("Show", &ToolView::Show);
    t.Method("Hide", &ToolView::Hide);
    t.Method("EnableWork", &ToolView::EnableWork);
    t.Method("DisableWork", &ToolView::DisableWork);
}
