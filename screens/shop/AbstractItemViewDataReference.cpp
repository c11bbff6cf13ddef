/*
 * Registers the parts of a shop cell under fixed names with the type builder. The class only holds
 * references: AbstractItemView::UpdateView fetches it and passes it to shopview::DrawCell, which
 * does the drawing.
 */
#include "screens/shop/AbstractItemViewDataReference.h"

void AbstractItemViewDataReference::RegisterFields(engine::TypeBuilder<AbstractItemViewDataReference>& t)
{
    using R = AbstractItemViewDataReference;
    t.Field("avatar", &R::avatar);
    t.Field("currentView", &R::currentView);
    t.Field("adsLockView", &R::adsLockView);
    t.Field("goldLockView", &R::goldLockView);
    t.Field("progressLockView", &R::progressLockView);
    t.Field("goldText", &R::goldText);
    t.Field("groupGoldEngough", &R::groupGoldEngough);
    t.Field("groupGoldNotEngough", &R::groupGoldNotEngough);
    t.Field("progressText", &R::progressText);
    t.Field("playMoreText", &R::playMoreText);
    t.Field("progressFillAmount", &R::progressFillAmount);
    t.Field("giftLockView", &R::giftLockView);
    t.Field("chestLockView", &R::chestLockView);
}
