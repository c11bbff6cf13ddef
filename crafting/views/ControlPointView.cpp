/*
 * Places the cursor where a ray meets the current model and turns it along the surface normal
 * there, reaching the model through Globals and the ModelController.
 */
#include "crafting/views/ControlPointView.h"

#include "core/locator/Globals.h"
#include "crafting/model/ModelController.h"
#include "crafting/model/ModelView.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void ControlPointView::SetRay(const engine::Ray& ray)
{
    Globals* globals = Globals::instance.Get();
    ModelController* controller = globals ? globals->modelController.Get() : nullptr;
    ModelView* model = controller ? controller->CurrentModel() : nullptr;
    if (!model)
        return;
    const ModelView::HitData hit = model->WorldRayToHitData(ray);
    if (!hit.hit)
        return;
    engine::Transform* transform = GetTransform();
    transform->SetPosition(hit.point);
    // A zero-length normal gives no direction to face, so the cursor moves but keeps its previous
    // rotation.
    if (hit.normal.SqrMagnitude() > 0.f)
        transform->SetForward(hit.normal);
}

void ControlPointView::SetActive(bool active)
{
    GetSceneObject()->SetActive(active);
}

void ControlPointView::RegisterFields(engine::TypeBuilder<ControlPointView>& t)
{
    (void)t;
}
