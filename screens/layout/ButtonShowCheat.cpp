/*
 * Both handlers are empty; only DoIt is registered by name.
 */
#include "screens/layout/ButtonShowCheat.h"

void ButtonShowCheat::OnPointerDown(engine::PointerEventData&) {}

void ButtonShowCheat::DoIt() {}

void ButtonShowCheat::RegisterFields(engine::TypeBuilder<ButtonShowCheat>& t)
{
    t.Method("DoIt", &ButtonShowCheat::DoIt);
}
