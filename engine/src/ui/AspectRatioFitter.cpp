/*
 * Sizes a rect so that its width and height keep a set ratio, either from one of its own sides or
 * from its parent's size. Both layout passes run the same full calculation, and changes to the
 * settings go through SetLayoutField.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "LayoutField.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void AspectRatioFitter::RegisterFields(TypeBuilder<AspectRatioFitter>& t)
{
    t.Field("m_aspectMode", &AspectRatioFitter::m_aspectMode);
    t.Field("m_aspectRatio", &AspectRatioFitter::m_aspectRatio);
}

void AspectRatioFitter::SetLayoutHorizontal()
{
    Apply();
}
void AspectRatioFitter::SetLayoutVertical()
{
    Apply();
}

void AspectRatioFitter::Apply()
{
    RectTransform* rt = RectTransform::Ensure(*GetSceneObject());
    // A ratio of 0 or less counts as 1, which keeps the divisions below valid.
    const float ratio = m_aspectRatio > 0.f ? m_aspectRatio : 1.f;
    const Rect own = rt->GetRect();
    switch (m_aspectMode)
    {
    case AspectMode::WidthControlsHeight:
        rt->SetSizeWithCurrentAnchors(1, own.width / ratio);
        break;
    case AspectMode::HeightControlsWidth:
        rt->SetSizeWithCurrentAnchors(0, own.height * ratio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
    {
        const RectTransform* parent = rt->ParentRect();
        if (!parent)
            break;
        const Vector2 p = parent->GetRect().Size();
        Vector2 size{p.x, p.x / ratio};
        const bool tooTall = size.y > p.y;
        // The first try uses the full parent width. With a 200 by 100 parent and ratio 1 that is
        // 200 by 200, too tall: fitting switches to 100 by 100, while enveloping keeps it.
        if ((m_aspectMode == AspectMode::FitInParent) == tooTall)
            size = {p.y * ratio, p.y};
        rt->SetAnchorMin(Vector2::Zero());
        rt->SetAnchorMax(Vector2::One());
        rt->SetAnchoredPosition(Vector2::Zero());
        // With anchors on the parent's corners, the size delta is the difference from the parent's
        // size.
        rt->SetSizeDelta(size - p);
        break;
    }
    default:
        break;
    }
}

void AspectRatioFitter::SetAspectMode(AspectRatioFitter::AspectMode m)
{
    SetLayoutField(m_aspectMode, m);
}

void AspectRatioFitter::SetAspectRatio(float r)
{
    SetLayoutField(m_aspectRatio, r);
}

} // namespace engine
