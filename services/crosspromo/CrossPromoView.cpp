/*
 * Keeps the shown flag and tells listeners about each call. The flag is set before the event is
 * raised, so a listener asking Shown() gets the new state.
 */
#include "services/crosspromo/CrossPromoView.h"

#include "engine/core/Console.h"

void CrossPromoView::Show()
{
    m_shown = true;
    engine::Console::Log("CrossPromoView.Show");
    onShown.Raise();
}

void CrossPromoView::Hide()
{
    m_shown = false;
    if (engine::SceneObject* banner = container.Get())
        banner->SetActive(false);
    engine::Console::Log("CrossPromoView.Hide");
    onHidden.Raise();
}

void CrossPromoView::RegisterFields(engine::TypeBuilder<CrossPromoView>& t)
{
    t.Field("container", &CrossPromoView::container);
    t.Method("Show", &CrossPromoView::Show);
    t.Method("Hide", &CrossPromoView::Hide);
}
