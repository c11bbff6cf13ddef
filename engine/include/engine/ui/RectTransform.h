#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"

#include <array>
#include <cstdint>

namespace engine
{

class SceneObject;
template <typename T> class TypeBuilder;

/// The transform of an interface element: a rectangle placed relative to its parent's rectangle by
/// anchors (fractions of the parent's rectangle), a pivot (fraction of its own rectangle), an anchored
/// position (pivot from the anchor reference point) and a size delta (size beyond the anchors' span).
/// Units are canvas units (screen pixels divided by the canvas scale factor). Children draw after
/// their parent and after earlier siblings (sibling order is draw order).
class RectTransform : public Transform
{
  public:
    /// Lower-left anchor, fractions of the parent's rectangle.
    Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 v);
    /// Upper-right anchor, fractions of the parent's rectangle.
    Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 v);
    /// Pivot, fractions of the own rectangle (0.5, 0.5: centre).
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 v);
    /// Pivot position relative to the anchor reference point, canvas units.
    Vector2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    /// Size beyond the distance between the anchors, canvas units.
    Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 v);
    /// Lower-left corner relative to the lower-left anchor, canvas units.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    /// Upper-right corner relative to the upper-right anchor, canvas units.
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    /// The rectangle in local space (the pivot at the origin), from the parent's current rectangle.
    Rect GetRect() const;
    /// Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// The four corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The four corners in world space (screen pixels for an overlay canvas), same order.
    std::array<Vector3, 4> GetWorldCorners() const;

    /// The local point under a screen point (pixels; through the canvas camera for a camera canvas);
    /// false when the element is not under a canvas or the ray misses its plane.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    /// True when a screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    /// Places the object in its parent's rectangle now from the anchors (the interface pass does it
    /// every frame for every canvas).
    void ApplyLayoutPosition();
    /// Places this element and every rect transform below it now.
    void ForceUpdateRectTransforms();

    /// The object's rect transform, replacing a plain transform (pose and children kept); never null.
    static RectTransform* Ensure(SceneObject& object);
    /// The parent's rect transform, or null when the parent is not an interface element.
    RectTransform* ParentRect() const;

    static void RegisterFields(TypeBuilder<RectTransform>& t);

    /// Held by the interface pass while it lays out canvases whose rectangles it has just placed: a
    /// setter that changes nothing then leaves the subtree alone, and the rectangles written are kept
    /// with their earlier values instead of marking the layout dirty.
    class CanvasPassScope
    {
      public:
        CanvasPassScope();
        ~CanvasPassScope();
        CanvasPassScope(const CanvasPassScope&) = delete;
        CanvasPassScope& operator=(const CanvasPassScope&) = delete;
        /// Ends the pass; true when some rectangle does not end as it started.
        bool Finish();
    };

  protected:
    void OnTransformChanged() override;

  private:
    std::array<Vector2, 5> LayoutValues() const;
    void NoteWrite();
    template <typename T> bool Write(T& field, const T& value);
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRectOrZero() const;
    /// The local rectangle inside a parent rectangle.
    Rect RectIn(const Rect& parentRect) const;
    /// ApplyLayoutPosition and ForceUpdateRectTransforms with the parent's rectangle known.
    void PlaceIn(const Rect& parentRect);
    void UpdateIn(const Rect& parentRect);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{100.f, 100.f};
    Vector2 m_pivot{0.5f, 0.5f};
    friend class Canvas;
    bool m_placing = false; // our own local-position writes must not be read back as moves
    uint64_t m_journalPass = 0;
};

} // namespace engine
