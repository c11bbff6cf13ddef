#pragma once

#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine
{

class RectTransform;
template <typename T> class TypeBuilder;

/// Base of the components that place their children: padding, child alignment, and the sizes the
/// group reports to its own parent layout. Children that are inactive or carry an ignoring
/// LayoutElement are left alone.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController
{
  public:
    /// Room kept free inside the rectangle.
    const RectOffset& Padding() const { return m_padding; }
    void SetPadding(const RectOffset& p);
    /// Where the children sit when they do not fill the rectangle.
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return m_totalMin[0]; }
    float PreferredWidth() const override { return m_totalPreferred[0]; }
    float FlexibleWidth() const override { return m_totalFlexible[0]; }
    float MinHeight() const override { return m_totalMin[1]; }
    float PreferredHeight() const override { return m_totalPreferred[1]; }
    float FlexibleHeight() const override { return m_totalFlexible[1]; }

    static void RegisterFields(TypeBuilder<LayoutGroup>& t);

  protected:
    RectTransform* Rect() const;
    /// The children laid out, in sibling order (refreshed by CalculateLayoutInputHorizontal).
    const std::vector<RectTransform*>& Children() const { return m_children; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    /// Offset from the start edge (left, or top) for content of `requiredSpaceWithoutPadding`.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// 0 start, 0.5 centre, 1 end of the child alignment along an axis (y counts from the top).
    float GetAlignmentOnAxis(int axis) const;
    /// Places a child from the top-left corner: `pos` from the start edge, `size` (when >= 0) along axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1.f);
    float TotalMin(int axis) const { return m_totalMin[axis]; }
    float TotalPreferred(int axis) const { return m_totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return m_totalFlexible[axis]; }

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;

  private:
    std::vector<RectTransform*> m_children;
    float m_totalMin[2] = {0.f, 0.f};
    float m_totalPreferred[2] = {0.f, 0.f};
    float m_totalFlexible[2] = {0.f, 0.f};
};

/// The common part of the horizontal and vertical groups: one row or column of children with spacing,
/// optionally sizing them (child control) and sharing extra room (force expand).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
  public:
    /// Gap between children, canvas units.
    float Spacing() const { return m_spacing; }
    void SetSpacing(float s);
    /// Children get a share of extra width (or height) even without a flexible size.
    bool ChildForceExpandWidth() const { return m_childForceExpandWidth; }
    void SetChildForceExpandWidth(bool v);
    bool ChildForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildForceExpandHeight(bool v);
    /// The group sets the children's width (or height) from their layout sizes.
    bool ChildControlWidth() const { return m_childControlWidth; }
    void SetChildControlWidth(bool v);
    bool ChildControlHeight() const { return m_childControlHeight; }
    void SetChildControlHeight(bool v);
    /// Children in the opposite of sibling order.
    bool ReverseArrangement() const { return m_reverseArrangement; }
    void SetReverseArrangement(bool v);

    static void RegisterFields(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float m_spacing = 0.f;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_reverseArrangement = false;

  private:
    void ChildSizes(const RectTransform& child, int axis, bool control, bool forceExpand, float& min,
                    float& preferred, float& flexible) const;
    std::vector<RectTransform*> Ordered() const;
};

} // namespace engine
