/*
 * Refreshes the row of indicators whenever the model reports a step change. The subscription lasts
 * from OnEnable to OnDisable.
 */
#include "screens/menu/ListStageMenuView.h"

#include "core/locator/Globals.h"
#include "engine/object/SceneObject.h"

const std::vector<engine::Ref<StageView>>& ListStageMenuView::StageViews()
{
    // A separate flag, not an empty list, marks the search as done, so a row without indicators is
    // searched just once.
    if (!m_gathered)
    {
        m_gathered = true;
        for (StageView* view : GetSceneObject()->GetComponentsInChildren<StageView>(true))
            stageViews.emplace_back(view);
    }
    return stageViews;
}

void ListStageMenuView::UpdateView()
{
    for (const auto& view : StageViews())
        if (StageView* v = view.Get())
            v->UpdateView();
}

void ListStageMenuView::OnEnable()
{
    Globals* globals = Globals::instance.Get();
    m_model = globals ? globals->modelController.Get() : nullptr;
    if (ModelController* model = m_model.Get())
        m_listener = model->OnStepChanged.AddListener([this] { UpdateView(); });
}

void ListStageMenuView::OnDisable()
{
    // The listener id is only meaningful to the model that issued it, hence the kept reference.
    if (ModelController* model = m_model.Get())
        model->OnStepChanged.RemoveListener(m_listener);
    m_model = nullptr;
}
