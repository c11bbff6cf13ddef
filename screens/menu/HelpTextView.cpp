/*
 * Hands the current step to each element that still resolves and leaves it to show or hide itself.
 */
#include "screens/menu/HelpTextView.h"

void HelpTextView::SetStep(GameStep step)
{
    for (const auto& element : elements)
        if (HelpTexElement* e = element.Get())
            e->Setup(step);
}

void HelpTextView::RegisterFields(engine::TypeBuilder<HelpTextView>& t)
{
    t.Field("elements", &HelpTextView::elements);
}
