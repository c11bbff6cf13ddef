/*
 * Exposes a hammer model's shop item to content, as a field and as a read-only property.
 */
#include "screens/shop/HammerSkinView.h"

void HammerSkinView::RegisterFields(engine::TypeBuilder<HammerSkinView>& t)
{
    t.Field("data", &HammerSkinView::data);
    t.Property("Data", &HammerSkinView::Data);
}
