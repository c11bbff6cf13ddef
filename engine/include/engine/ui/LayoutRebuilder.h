#pragma once

namespace engine
{

class RectTransform;

/// Runs the layout of a tree of rect transforms: horizontal inputs (children first), horizontal
/// controllers (parents first), then the same vertically. The interface pass lays out every root canvas
/// before each event pass and each draw, so marking is only needed for trees outside a canvas.
class LayoutRebuilder
{
  public:
    /// Lays out the tree under `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    /// Lays out the tree under `root` at the next interface pass (null is ignored).
    static void MarkLayoutForRebuild(RectTransform* root);
    /// Runs the marked layouts (the interface pass calls it).
    static void RebuildMarked();

    /// Smallest size along an axis (0 = x, 1 = y) the element's layout components ask for.
    static float GetMinSize(const RectTransform& rect, int axis);
    /// Wanted size along an axis (at least the smallest).
    static float GetPreferredSize(const RectTransform& rect, int axis);
    /// Share of extra room along an axis.
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

} // namespace engine
