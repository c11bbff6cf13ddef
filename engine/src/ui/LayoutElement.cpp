#include "engine/ui/LayoutElement.h"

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

} // namespace engine
