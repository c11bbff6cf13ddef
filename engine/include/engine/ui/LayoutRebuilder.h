#pragma once

#include <cstdint>

namespace engine
{

class RectTransform;

/// Runs the layout of a tree of rect transforms: horizontal inputs (children first), horizontal
/// controllers (parents first), then the same vertically. The interface pass lays out every root canvas
/// before each event pass and each draw when something it reads changed since the last pass (a rect
/// transform, a layout or fitter setting, a preferred size, the object tree, the screen), so marking is
/// only needed for trees outside a canvas.
class LayoutRebuilder
{
  public:
    /// Lays out the tree under `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    /// Lays out the tree under `root` at the next interface pass (null is ignored).
    static void MarkLayoutForRebuild(RectTransform* root);
    /// Runs the marked layouts (the interface pass calls it).
    static void RebuildMarked();
    /// Notes that something the layout reads changed, so the next interface pass lays the canvases out
    /// again (the engine's setters call it; code writing layout fields by name calls it itself).
    static void MarkLayoutDirty();
    /// A count that moves with every MarkLayoutDirty.
    static uint64_t LayoutVersion();

    /// Smallest size along an axis (0 = x, 1 = y) the element's layout components ask for.
    static float GetMinSize(const RectTransform& rect, int axis);
    /// Wanted size along an axis (at least the smallest).
    static float GetPreferredSize(const RectTransform& rect, int axis);
    /// Share of extra room along an axis.
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

} // namespace engine
