/*
 * Compares the step machine's current step with the indicator's own; a missing locator or model
 * hides the indicator.
 */
#include "screens/menu/StageView.h"

#include "core/locator/Globals.h"
#include "engine/object/SceneObject.h"

void StageView::UpdateView()
{
    const Globals* globals = Globals::instance.Get();
    const ModelController* model = globals ? globals->modelController.Get() : nullptr;
    GetSceneObject()->SetActive(model && model->Step() == step);
}

void StageView::RegisterFields(engine::TypeBuilder<StageView>& t)
{
    t.Field("step", &StageView::step);
}
