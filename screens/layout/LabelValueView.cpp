/*
 * Writes a fixed label and a changing value into two text views, either of which may be unset. The
 * label field reaches its view only here, so it is not shown before the first SetText.
 */
#include "screens/layout/LabelValueView.h"

#include "engine/ui/LayoutRebuilder.h"

void LabelValueView::SetText(const std::string& value)
{
    if (engine::Text* labelText = labelTextView.Get())
        labelText->SetText(label);
    if (engine::Text* valueText = valueTextView.Get())
    {
        valueText->SetText(value);
        // Must follow the new text, or the rebuild would measure the old one.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(valueText->GetRectTransform());
    }
}

void LabelValueView::RegisterFields(engine::TypeBuilder<LabelValueView>& t)
{
    t.Field("labelTextView", &LabelValueView::labelTextView);
    t.Field("valueTextView", &LabelValueView::valueTextView);
    t.Field("label", &LabelValueView::label);
}
