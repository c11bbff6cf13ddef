/*
 * Forwards a tap on the roulette button to the grid held in baseContentView, which Setup replaces;
 * without a grid the tap does nothing.
 */
#include "screens/shop/ButtonUnlockRandom.h"

void ButtonUnlockRandom::OnClick()
{
    if (BaseContentView* view = baseContentView.Get())
        view->Unlock();
}

void ButtonUnlockRandom::RegisterFields(engine::TypeBuilder<ButtonUnlockRandom>& t)
{
    t.Field("costView", &ButtonUnlockRandom::costView);
    t.Field("button", &ButtonUnlockRandom::button);
    t.Field("baseContentView", &ButtonUnlockRandom::baseContentView);
    t.Method("OnClick", &ButtonUnlockRandom::OnClick);
}
