#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "screens/layout/TabButtonView.h"

#include <vector>

/// A tab strip: the tabs among its active children, one of them selected.
class TabsButtonView : public engine::Component
{
  public:
    /// Once: the first tab is selected and every tab selects itself on a click; then UpdateUI.
    void Init();
    /// Every tab shows whether it is the selected one.
    void UpdateUI();

    /// The tabs among the active children, gathered on first use and kept.
    const std::vector<engine::Ref<TabButtonView>>& Tabs();

    engine::Ref<TabButtonView> activeButton;
    bool initialized = false;

  protected:
    void OnEnable() override;

  private:
    std::vector<engine::Ref<TabButtonView>> _listTabButton;
    bool m_gathered = false;
};
