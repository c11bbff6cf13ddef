/*
 * Keeps one tab of the strip selected. The first enable runs Init, which gathers the tabs, selects
 * the first and installs click handlers; a click stores the new selection and UpdateUI passes it
 * to each tab.
 */
#include "screens/layout/TabsButtonView.h"

#include "engine/object/SceneObject.h"

const std::vector<engine::Ref<TabButtonView>>& TabsButtonView::Tabs()
{
    // A flag and not an empty list marks the work as done, so a strip without tabs is not searched
    // again. Children that become active later are not added.
    if (!m_gathered)
    {
        m_gathered = true;
        const engine::SceneObject* self = GetSceneObject();
        for (size_t i = 0; i < self->ChildCount(); ++i)
        {
            const engine::SceneObject* child = self->Child(i);
            if (child->ActiveSelf())
                if (TabButtonView* tab = child->GetComponent<TabButtonView>())
                    _listTabButton.emplace_back(tab);
        }
    }
    return _listTabButton;
}

void TabsButtonView::Init()
{
    // Enabling the strip again returns here and so keeps the player's selection.
    if (initialized)
        return;
    initialized = true;
    // A copy: selecting a tab reorders the children, not this list.
    const std::vector<engine::Ref<TabButtonView>> tabs = Tabs();
    activeButton = tabs.empty() ? nullptr : tabs.front().Get();
    for (const auto& ref : tabs)
        if (TabButtonView* tab = ref.Get())
            tab->OnClick = [this, tab]
            {
                activeButton = tab;
                UpdateUI();
            };
    UpdateUI();
}

void TabsButtonView::UpdateUI()
{
    for (const auto& ref : Tabs())
        if (TabButtonView* tab = ref.Get())
            tab->UpdateUI(tab == activeButton.Get(), false);
}

void TabsButtonView::OnEnable()
{
    Init();
}
