#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/menu/StageView.h"

#include <vector>

class ModelController;

/// The row of step indicators: refreshed on every step change while active (not when it becomes
/// active).
class ListStageMenuView : public engine::Component
{
  public:
    /// Refreshes every indicator.
    void UpdateView();

    /// Every StageView below this object, active or not, gathered on first use and then kept.
    const std::vector<engine::Ref<StageView>>& StageViews();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<engine::Ref<StageView>> stageViews;
    bool m_gathered = false;
    engine::Ref<ModelController> m_model;
    int m_listener = 0;
};
