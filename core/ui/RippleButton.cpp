/*
 * Turns the ripple's click hook into an event that content can fill.
 */
#include "core/ui/RippleButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Button.h"

void RippleButton::RegisterFields(engine::TypeBuilder<RippleButton>& t)
{
    t.Field("onClick", &RippleButton::onClick);
    t.Method("CopyFromButton", &RippleButton::CopyFromButton);
}

void RippleButton::CopyFromButton()
{
    // Without an ordinary button on the object, onClick keeps its calls.
    if (engine::Button* button = GetComponent<engine::Button>())
        onClick.SetPersistentCalls(button->OnClick().PersistentCalls());
}
