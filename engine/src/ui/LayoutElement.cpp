/*
 * Holds the sizing wishes of a single element, and registers the fields of both LayoutElement and
 * RectOffset. The setters go through SetLayoutField, which stores the value and marks the layout
 * dirty when it differs from the old one, so setting the same value again costs no new layout.
 */
#include "engine/ui/LayoutElement.h"

#include "LayoutField.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/RectOffset.h"

namespace engine
{

void RectOffset::RegisterFields(TypeBuilder<RectOffset>& t)
{
    t.Field("left", &RectOffset::left);
    t.Field("right", &RectOffset::right);
    t.Field("top", &RectOffset::top);
    t.Field("bottom", &RectOffset::bottom);
}

void LayoutElement::RegisterFields(TypeBuilder<LayoutElement>& t)
{
    t.Field("m_ignoreLayout", &LayoutElement::m_ignoreLayout);
    t.Field("m_minWidth", &LayoutElement::m_minWidth);
    t.Field("m_minHeight", &LayoutElement::m_minHeight);
    t.Field("m_preferredWidth", &LayoutElement::m_preferredWidth);
    t.Field("m_preferredHeight", &LayoutElement::m_preferredHeight);
    t.Field("m_flexibleWidth", &LayoutElement::m_flexibleWidth);
    t.Field("m_flexibleHeight", &LayoutElement::m_flexibleHeight);
    t.Field("m_layoutPriority", &LayoutElement::m_layoutPriority);
}

void LayoutElement::SetIgnoreLayout(bool ignore)
{
    // LayoutGroup reads this while it collects children, so a change shows after its next
    // horizontal input pass, and there only while this component is enabled.
    SetLayoutField(m_ignoreLayout, ignore);
}

void LayoutElement::SetMinWidth(float v)
{
    // The comparison is exact, so even a tiny change triggers a layout.
    SetLayoutField(m_minWidth, v);
}

void LayoutElement::SetMinHeight(float v)
{
    SetLayoutField(m_minHeight, v);
}

void LayoutElement::SetPreferredWidth(float v)
{
    SetLayoutField(m_preferredWidth, v);
}

void LayoutElement::SetPreferredHeight(float v)
{
    SetLayoutField(m_preferredHeight, v);
}

void LayoutElement::SetFlexibleWidth(float v)
{
    SetLayoutField(m_flexibleWidth, v);
}

void LayoutElement::SetFlexibleHeight(float v)
{
    SetLayoutField(m_flexibleHeight, v);
}

void LayoutElement::SetLayoutPriority(int p)
{
    SetLayoutField(m_layoutPriority, p);
}

} // namespace engine
