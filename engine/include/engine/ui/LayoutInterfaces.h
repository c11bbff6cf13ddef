#pragma once

namespace engine
{

/// A component that tells layouts how big its element wants to be, canvas units. A negative value
/// means "no opinion" and is skipped. Horizontal inputs are asked before vertical ones, children first.
class ILayoutElement
{
  public:
    virtual ~ILayoutElement() = default;
    /// Computes the horizontal values (children's are computed already).
    virtual void CalculateLayoutInputHorizontal() {}
    /// Computes the vertical values (widths are set already).
    virtual void CalculateLayoutInputVertical() {}
    /// Smallest width.
    virtual float MinWidth() const { return -1.f; }
    /// Wanted width.
    virtual float PreferredWidth() const { return -1.f; }
    /// Share of extra width.
    virtual float FlexibleWidth() const { return -1.f; }
    /// Smallest height.
    virtual float MinHeight() const { return -1.f; }
    /// Wanted height.
    virtual float PreferredHeight() const { return -1.f; }
    /// Share of extra height.
    virtual float FlexibleHeight() const { return -1.f; }
    /// Among the elements of one object, only those of the highest priority count.
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sizes or places rect transforms: its own (fitters) or its children's (groups).
/// Widths are set for the whole tree before heights, parents before children.
class ILayoutController
{
  public:
    virtual ~ILayoutController() = default;
    /// Sets horizontal sizes and positions.
    virtual void SetLayoutHorizontal() = 0;
    /// Sets vertical sizes and positions.
    virtual void SetLayoutVertical() = 0;
};

} // namespace engine
