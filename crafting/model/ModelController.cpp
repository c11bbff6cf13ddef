#include "crafting/model/ModelController.h"

#include <algorithm>

void ModelController::SetStep(GameStep step)
{
    _step = step;
    OnStepChanged.Invoke();
}

void ModelController::SetPaintColor(const engine::Color& color)
{
    if (ModelView* model = currentModel.Get())
        model->SetPaintColor(color);
}

void ModelController::SetPartern(engine::Texture* texture)
{
    if (ModelView* model = currentModel.Get())
        model->SetPartern(texture);
}

void ModelController::NextStep()
{
    SetStep(static_cast<GameStep>(std::min(static_cast<int>(_step) + 1, static_cast<int>(GameStep::Test))));
}

void ModelController::RegisterFields(engine::TypeBuilder<ModelController>& t)
{
    t.Field("currentModel", &ModelController::currentModel);
}
