/*
 * Resizes an object's rect to the minimum or preferred size that LayoutRebuilder reports for it.
 * Each layout pass handles its own axis, 0 for horizontal and 1 for vertical, and the two fit
 * modes are independent.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "LayoutField.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void ContentSizeFitter::RegisterFields(TypeBuilder<ContentSizeFitter>& t)
{
    t.Field("m_horizontalFit", &ContentSizeFitter::m_horizontalFit);
    t.Field("m_verticalFit", &ContentSizeFitter::m_verticalFit);
}

void ContentSizeFitter::Fit(int axis, FitMode mode)
{
    // An unconstrained axis is left untouched, so its size can be set by other means.
    if (mode == FitMode::Unconstrained)
        return;
    RectTransform* rt = RectTransform::Ensure(*GetSceneObject());
    const float size = mode == FitMode::MinSize ? LayoutRebuilder::GetMinSize(*rt, axis)
                                                : LayoutRebuilder::GetPreferredSize(*rt, axis);
    // The size is set under the current anchors, which stay as they are.
    rt->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetLayoutHorizontal()
{
    Fit(0, m_horizontalFit);
}
void ContentSizeFitter::SetLayoutVertical()
{
    Fit(1, m_verticalFit);
}

void ContentSizeFitter::SetHorizontalFit(ContentSizeFitter::FitMode m)
{
    SetLayoutField(m_horizontalFit, m);
}

void ContentSizeFitter::SetVerticalFit(ContentSizeFitter::FitMode m)
{
    SetLayoutField(m_verticalFit, m);
}

} // namespace engine
