#include "crafting/model/ModelController.h"

#include <algorithm>

void ModelController::SetStep(GameStep step)
{
    _step = step;
    Raise(m_onStepChanged);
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

int ModelController::AddOnCurrentModelGenerated(std::function<void()> listener)
{
    m_onCurrentModelGenerated.emplace_back(++m_nextListener, std::move(listener));
    return m_nextListener;
}

void ModelController::RemoveOnCurrentModelGenerated(int id)
{
    std::erase_if(m_onCurrentModelGenerated, [id](const auto& entry) { return entry.first == id; });
}

int ModelController::AddOnStepChanged(std::function<void()> listener)
{
    m_onStepChanged.emplace_back(++m_nextListener, std::move(listener));
    return m_nextListener;
}

void ModelController::RemoveOnStepChanged(int id)
{
    std::erase_if(m_onStepChanged, [id](const auto& entry) { return entry.first == id; });
}

void ModelController::RaiseCurrentModelGenerated()
{
    Raise(m_onCurrentModelGenerated);
}

void ModelController::Raise(const Listeners& listeners)
{
    // A listener may add or remove listeners: walk the list as it was.
    const Listeners copy = listeners;
    for (const auto& [id, listener] : copy)
        if (listener)
            listener();
}

void ModelController::RegisterFields(engine::TypeBuilder<ModelController>& t)
{
    t.Field("currentModel", &ModelController::currentModel);
}
