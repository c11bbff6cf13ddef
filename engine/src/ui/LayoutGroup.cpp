/*
 * Shared layout work for groups, and the row and column group built on it. The horizontal input
 * pass collects the children; the input passes then add up minimum, preferred and flexible sizes
 * per axis, and the placing passes share out the real size using those totals. An axis is 0 for
 * width and 1 for height throughout. The totals include the padding, which the placing code has to
 * take into account.
 */
#include "engine/ui/LayoutGroup.h"

#include "ChildRects.h"
#include "LayoutField.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/CastCache.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine
{

void LayoutGroup::RegisterFields(TypeBuilder<LayoutGroup>& t)
{
    t.Field("m_padding", &LayoutGroup::m_padding);
    t.Field("m_childAlignment", &LayoutGroup::m_childAlignment);
}

RectTransform* LayoutGroup::Rect() const
{
    return RectTransform::Ensure(*GetSceneObject());
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Rebuilt on each horizontal input pass. The other passes reuse the list, so a child added or
    // hidden later is not noticed until this runs again.
    m_children.clear();
    ForEachChildRect(*GetSceneObject(),
                     [this](RectTransform& child)
                     {
                         if (!child.GetSceneObject()->ActiveInHierarchy())
                             return;
                         const LayoutElement* e = child.GetComponent<LayoutElement>();
                         // A disabled LayoutElement has no say, so its child is laid out as usual.
                         if (e && e->Enabled() && e->IgnoreLayout())
                             return;
                         m_children.push_back(&child);
                     });
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis)
{
    m_totalMin[axis] = min;
    m_totalPreferred[axis] = preferred;
    m_totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    // The anchor counts row by row through a 3 by 3 table: value 5 gives 5 % 3 = 2, so 1.0 across,
    // and 5 / 3 = 1, so 0.5 down.
    const int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const float available = axis == 0 ? Rect()->GetRect().width : Rect()->GetRect().height;
    // With width 200, padding of 10 on each side, 100 required and centre alignment, the surplus
    // is 80 and the start is 10 + 40 = 50. Content that is too large makes the surplus negative,
    // and any alignment but the first then moves the start back.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size)
{
    // Children are placed from the parent's top-left corner.
    child.SetAnchorMin({0.f, 1.f});
    child.SetAnchorMax({0.f, 1.f});
    Vector2 sizeDelta = child.SizeDelta();
    // A negative size means the child keeps its own.
    if (size >= 0.f)
    {
        sizeDelta[axis] = size;
        child.SetSizeDelta(sizeDelta);
    }
    const float s = sizeDelta[axis];
    Vector2 p = child.AnchoredPosition();
    // The anchored position refers to the pivot, and y grows upwards while pos counts down from
    // the top. For pos 10, size 40 and a pivot of 0.5, x becomes 30 and y becomes -30.
    p[axis] = axis == 0 ? pos + s * child.Pivot().x : -pos - s * (1.f - child.Pivot().y);
    child.SetAnchoredPosition(p);
}

void HorizontalOrVerticalLayoutGroup::RegisterFields(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t)
{
    t.Field("m_spacing", &HorizontalOrVerticalLayoutGroup::m_spacing);
    t.Field("m_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth);
    t.Field("m_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
    t.Field("m_childControlWidth", &HorizontalOrVerticalLayoutGroup::m_childControlWidth);
    t.Field("m_childControlHeight", &HorizontalOrVerticalLayoutGroup::m_childControlHeight);
    t.Field("m_reverseArrangement", &HorizontalOrVerticalLayoutGroup::m_reverseArrangement);
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Ordered() const
{
    // A copy, so reversing it leaves the collected list as it was.
    std::vector<RectTransform*> children = Children();
    if (m_reverseArrangement)
        std::reverse(children.begin(), children.end());
    return children;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const
{
    if (!control)
    {
        // A child whose size is not controlled asks for exactly the size it has.
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0.f;
    }
    else
    {
        min = LayoutRebuilder::GetMinSize(child, axis);
        preferred = LayoutRebuilder::GetPreferredSize(child, axis);
        flexible = LayoutRebuilder::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows although they do not.
    if (forceExpand)
        flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool expand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.f;
    // True when this axis runs across the stacking direction, as for the width of a vertical group
    // or the height of a horizontal one.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = Children();
    for (const RectTransform* child : children)
    {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis)
        {
            // Across the stack the largest child decides; along it the sizes add up.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty())
    {
        // The loop added a gap after every child, including the last. Three children of 50 with
        // spacing 10 sum to 180, so 170 is right before padding.
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = axis == 0 ? Rect()->GetRect().width : Rect()->GetRect().height;
    const bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    const bool expand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    const float inner = size - padding;
    if (alongOtherAxis)
    {
        for (RectTransform* child : Ordered())
        {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // With 80 inside the padding, a child with minimum 20 and preferred 50 gets 50, or the
            // full 80 if it is flexible.
            const float required = std::clamp(inner, min, flexible > 0.f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->SizeDelta()[axis]) * alignment);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    float flexibleMultiplier = 0.f;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0.f)
    {
        // With nothing flexible the whole run of children is aligned instead. The padding comes
        // off because GetStartOffset adds it again.
        if (TotalFlexible(axis) == 0.f)
            pos = GetStartOffset(axis, TotalPreferred(axis) - padding);
        else
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    float minMaxLerp = 0.f;
    // The test avoids dividing by zero. Between the totals every child shrinks by the same
    // fraction: with a minimum of 100, a preferred size of 200 and 150 available, the factor is
    // 0.5, and a child of 30 to 50 gets 40.
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.f, 1.f);
    for (RectTransform* child : Ordered())
    {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        // Spare room is shared by flexible weight: a surplus of 60 over weights 1 and 2 adds 20
        // and 40.
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - child->SizeDelta()[axis]) * alignment);
        // Steps by the slot, not by the child's own size, so an uncontrolled child does not pull
        // its neighbours closer.
        pos += childSize + m_spacing;
    }
}

void LayoutGroup::SetPadding(const RectOffset& p)
{
    // The four sides are compared together, so a change to one of them is enough to mark the
    // layout dirty.
    SetLayoutField(m_padding, p);
}

void LayoutGroup::SetChildAlignment(TextAnchor a)
{
    SetLayoutField(m_childAlignment, a);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s)
{
    SetLayoutField(m_spacing, s);
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool v)
{
    SetLayoutField(m_childForceExpandWidth, v);
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool v)
{
    SetLayoutField(m_childForceExpandHeight, v);
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool v)
{
    SetLayoutField(m_childControlWidth, v);
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool v)
{
    SetLayoutField(m_childControlHeight, v);
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool v)
{
    // Changes the placing order alone; the totals come from the unreversed list and stay the same.
    SetLayoutField(m_reverseArrangement, v);
}

} // namespace engine
