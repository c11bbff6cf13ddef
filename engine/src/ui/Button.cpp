/*
 * Invokes the click event when the pointer clicks, unless the button is not interactable at that
 * moment.
 */
#include "engine/ui/Button.h"

#include "engine/content/TypeBuilder.h"

namespace engine
{

void Button::RegisterFields(TypeBuilder<Button>& t)
{
    t.Field("m_onClick", &Button::m_onClick);
}

void Button::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable())
        return;
    m_onClick.Invoke();
}

} // namespace engine
