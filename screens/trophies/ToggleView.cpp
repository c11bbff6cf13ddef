/*
 * Passes a button's clicks on as the tab's own event and tints its image to show selection. The
 * button listener lives only between OnEnable and OnDisable.
 */
#include "screens/trophies/ToggleView.h"

void ToggleView::OnEnable()
{
    if (engine::Button* button = m_button.Get())
        m_clickToken = button->OnClick().AddListener([this] { OnClick(); });
}

void ToggleView::OnDisable()
{
    // Removing the listener here keeps the next enable from adding a second one, which would raise
    // each click twice.
    if (engine::Button* button = m_button.Get())
        button->OnClick().RemoveListener(m_clickToken);
    m_clickToken = 0;
}

void ToggleView::Select()
{
    if (engine::UiImage* image = m_image.Get())
        image->SetColor(m_selectedColor);
}

void ToggleView::UnSelect()
{
    if (engine::UiImage* image = m_image.Get())
        image->SetColor(m_unselectedColor);
}

void ToggleView::RegisterFields(engine::TypeBuilder<ToggleView>& t)
{
    t.Field("m_image", &ToggleView::m_image);
    t.Field("m_button", &ToggleView::m_button);
    t.Field("m_selectedColor", &ToggleView::m_selectedColor);
    t.Field("m_unselectedColor", &ToggleView::m_unselectedColor);
    t.Method("Select", &ToggleView::Select);
    t.Method("UnSelect", &ToggleView::UnSelect);
}
