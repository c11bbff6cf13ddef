/*
 * Shows one tab's state and forwards clicks. A click changes nothing by itself: it runs OnClick,
 * and whoever set that is expected to call UpdateUI.
 */
#include "screens/layout/TabButtonView.h"

#include "engine/object/Transform.h"

namespace
{
// Unset references are skipped, so a tab may lack any of its views.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* o = object.Get())
        o->SetActive(active);
}
} // namespace

void TabButtonView::UpdateUI(bool active, bool haveNewContent)
{
    // This reorders the parent's children, so code that walks them while updating tabs would see
    // them move.
    if (active)
        GetTransform()->SetAsLastSibling();
    else
        GetTransform()->SetAsFirstSibling();
    SetActive(newSign, haveNewContent);
    SetActive(activeView, active);
    SetActive(inActiveView, !active);
    SetActive(content, active);
}

void TabButtonView::OnPointerClick(engine::PointerEventData&)
{
    if (OnClick)
        OnClick();
}

void TabButtonView::RegisterFields(engine::TypeBuilder<TabButtonView>& t)
{
    t.Field("activeView", &TabButtonView::activeView);
    t.Field("inActiveView", &TabButtonView::inActiveView);
    t.Field("newSign", &TabButtonView::newSign);
    t.Field("content", &TabButtonView::content);
}
