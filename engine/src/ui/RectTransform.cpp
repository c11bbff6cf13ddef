/*
 * Works out a UI rectangle from its parent's rectangle, two anchors, a pivot, an anchored position
 * and a size delta, and keeps the transform's local position in step. Setters go through Write and
 * then place this rectangle or its whole subtree. During a canvas pass Write also records the
 * earlier values of a touched rectangle in one shared journal, which Finish compares with the
 * final values. A position set from outside flows back through OnTransformChanged into the
 * anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "ChildRects.h"
#include "LayoutField.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/CastCache.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine
{
namespace
{
// Inside a canvas pass every rectangle was placed at its start and each change places its subtree, so
// a setter that changes nothing has nothing to place. The rectangles a pass writes are kept with their
// values from before it: a pass that only writes values it later puts back (a group sizing a child
// its own fitter sizes again) has changed nothing.
struct Written
{
    // Finish reads through this pointer, so the rectangle must live until the pass ends.
    RectTransform* rect;
    std::array<Vector2, 5> values;
};

struct PassJournal
{
    bool active = false;
    // Compared with each rectangle's m_journalPass; moving the number on makes all old marks stale
    // without visiting the rectangles.
    uint64_t pass = 0;
    std::vector<Written> written;
};

PassJournal& Journal()
{
    static PassJournal journal;
    return journal;
}

bool InCanvasPass()
{
    return Journal().active;
}
} // namespace

// There is one journal, so scopes must not nest: a second one would clear what the first had
// noted.
RectTransform::CanvasPassScope::CanvasPassScope()
{
    PassJournal& j = Journal();
    j.active = true;
    ++j.pass;
    j.written.clear();
}

// Reports the net effect of the pass. A width that went from 100 to 80 and back to 100 gives
// false, though Write returned true twice. The list is emptied, so a second call returns false.
bool RectTransform::CanvasPassScope::Finish()
{
    PassJournal& j = Journal();
    j.active = false;
    bool changed = false;
    for (const Written& w : j.written)
    {
        const std::array<Vector2, 5> now = w.rect->LayoutValues();
        for (size_t i = 0; i < now.size(); ++i)
            changed = changed || !SameBits(now[i], w.values[i]);
    }
    j.written.clear();
    return changed;
}

RectTransform::CanvasPassScope::~CanvasPassScope()
{
    if (Journal().active)
        Finish();
}

std::array<Vector2, 5> RectTransform::LayoutValues() const
{
    return {m_anchorMin, m_anchorMax, m_anchoredPosition, m_sizeDelta, m_pivot};
}

// Must run before the field is assigned, since it saves the values as they are now. Later writes
// in the same pass return early and leave the first snapshot alone.
void RectTransform::NoteWrite()
{
    PassJournal& j = Journal();
    if (!j.active || m_journalPass == j.pass)
        return;
    m_journalPass = j.pass;
    j.written.push_back({this, LayoutValues()});
}

// In a pass, true means the field changed and the caller has to place the rectangle. Outside a
// pass the setters place it whatever the result.
template <typename T> bool RectTransform::Write(T& field, const T& value)
{
    if (!InCanvasPass())
        return SetLayoutField(field, value);
    // The pass decides at its end whether it moved anything.
    if (SameBits(field, value))
        return false;
    NoteWrite();
    field = value;
    return true;
}
// The template's body is visible only in this file, so types that other files use with Write have
// to be instantiated here.
template bool RectTransform::Write<float>(float&, const float&);
template bool RectTransform::Write<Vector2>(Vector2&, const Vector2&);

void RectTransform::RegisterFields(TypeBuilder<RectTransform>& t)
{
    t.Field("m_anchorMin", &RectTransform::m_anchorMin);
    t.Field("m_anchorMax", &RectTransform::m_anchorMax);
    t.Field("m_anchoredPosition", &RectTransform::m_anchoredPosition);
    t.Field("m_sizeDelta", &RectTransform::m_sizeDelta);
    t.Field("m_pivot", &RectTransform::m_pivot);
}

void RectTransform::SetAnchorMin(Vector2 v)
{
    if (Write(m_anchorMin, v) || !InCanvasPass())
        ForceUpdateRectTransforms();
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    if (Write(m_anchorMax, v) || !InCanvasPass())
        ForceUpdateRectTransforms();
}

void RectTransform::SetPivot(Vector2 v)
{
    if (Write(m_pivot, v) || !InCanvasPass())
        ForceUpdateRectTransforms();
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    // Moving does not alter the size, and children are placed relative to this rectangle's own
    // pivot, so they need no update.
    if (Write(m_anchoredPosition, v) || !InCanvasPass())
        ApplyLayoutPosition();
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    if (Write(m_sizeDelta, v) || !InCanvasPass())
        ForceUpdateRectTransforms();
}

// With position 10, size 100 and pivot 0.5 the offsets are -40 and 60, measured from the anchor
// reference.
Vector2 RectTransform::OffsetMin() const
{
    return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}

Vector2 RectTransform::OffsetMax() const
{
    return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

void RectTransform::SetOffsetMin(Vector2 v)
{
    const Vector2 change = v - OffsetMin();
    // Moves the minimum edge and leaves the maximum edge where it was. From offsets -40 and 60
    // with pivot 0.5, a new minimum of -20 gives a change of 20, size 80 and position 20, so the
    // maximum is still 20 + 40 = 60. Both writes are separate statements so that neither is
    // skipped when the other succeeds.
    const bool resized = Write(m_sizeDelta, m_sizeDelta - change);
    const bool moved =
        Write(m_anchoredPosition, m_anchoredPosition + Vector2::Scale(change, Vector2::One() - m_pivot));
    if (resized || moved || !InCanvasPass())
        ForceUpdateRectTransforms();
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    const Vector2 change = v - OffsetMax();
    const bool resized = Write(m_sizeDelta, m_sizeDelta + change);
    const bool moved = Write(m_anchoredPosition, m_anchoredPosition + Vector2::Scale(change, m_pivot));
    if (resized || moved || !InCanvasPass())
        ForceUpdateRectTransforms();
}

RectTransform* RectTransform::ParentRect() const
{
    return CachedCast<RectTransform*>(Parent());
}

Rect RectTransform::ParentRectOrZero() const
{
    const RectTransform* p = ParentRect();
    return p ? p->GetRect() : Rect();
}

// Climbs through the parent rectangles on each call, as no result is stored here; a parent that is
// not a RectTransform counts as a zero rectangle.
Rect RectTransform::GetRect() const
{
    return RectIn(ParentRectOrZero());
}

Rect RectTransform::RectIn(const Rect& parent) const
{
    // The anchors take a share of the parent and the size delta is added. A parent 200 wide,
    // anchors 0 and 1 and a delta of -20 give 180; with pivot 0.5 the rectangle runs from -90 to
    // 90 around its own origin.
    const Vector2 size = Vector2::Scale(parent.Size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect(-Vector2::Scale(m_pivot, size), size);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    const Vector2 parentSize = ParentRectOrZero().Size();
    // Solves the size formula of RectIn for the delta: size 120 in a parent 200 wide with anchors
    // 0.25 and 0.75 needs 120 - 100 = 20.
    const bool changed = axis == 0
                             ? Write(m_sizeDelta.x, size - parentSize.x * (m_anchorMax.x - m_anchorMin.x))
                             : Write(m_sizeDelta.y, size - parentSize.y * (m_anchorMax.y - m_anchorMin.y));
    if (changed || !InCanvasPass())
        ForceUpdateRectTransforms();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = GetRect();
    return {Vector3(r.XMin(), r.YMin(), 0.f), Vector3(r.XMin(), r.YMax(), 0.f),
            Vector3(r.XMax(), r.YMax(), 0.f), Vector3(r.XMax(), r.YMin(), 0.f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners)
        c = TransformPoint(c);
    return corners;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    // The pivot picks the point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4. In a
    // parent that starts at -100 and is 200 wide, that is -20.
    const Vector2 anchor = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), anchor);
}

void RectTransform::ApplyLayoutPosition()
{
    PlaceIn(ParentRectOrZero());
}

void RectTransform::PlaceIn(const Rect& parentRect)
{
    const Vector2 p = AnchorReference(parentRect) + m_anchoredPosition;
    const Vector3& current = LocalPosition();
    if (current.x == p.x && current.y == p.y)
        return;
    // Tells OnTransformChanged that this move comes from layout, so it does not work the anchored
    // position out again.
    m_placing = true;
    SetLocalPosition({p.x, p.y, current.z});
    m_placing = false;
}

void RectTransform::ForceUpdateRectTransforms()
{
    UpdateIn(ParentRectOrZero());
}

void RectTransform::UpdateIn(const Rect& parentRect)
{
    // Each rectangle is worked out once on the way down instead of once per descendant on the way up.
    PlaceIn(parentRect);
    const Rect own = RectIn(parentRect);
    if (const SceneObject* o = GetSceneObject())
        ForEachChildRect(*o, [&own](RectTransform& child) { child.UpdateIn(own); });
}

void RectTransform::OnTransformChanged()
{
    // A move from outside (SetLocalPosition, content poses) is kept as the new anchored position.
    if (m_placing || !GetSceneObject())
        return;
    const Vector3& p = LocalPosition();
    // The reverse of PlaceIn. The transform is already where it should be, so the result of Write
    // is not needed.
    Write(m_anchoredPosition, Vector2(p.x, p.y) - AnchorReference(ParentRectOrZero()));
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const
{
    const Canvas* canvas = GetSceneObject()->GetComponentInParent<Canvas>();
    if (!canvas)
        return false;
    const std::optional<Vector3> world = canvas->ScreenToWorld(screenPoint);
    if (!world)
        return false;
    const Vector3 p = InverseTransformPoint(*world);
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const
{
    Vector2 local;
    if (!ScreenPointToLocal(screenPoint, local))
        return false;
    const Rect r = GetRect();
    // Closed on every side: a tap on the very edge of a button still counts.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

// Reuses the object's transform if it is already a RectTransform and replaces it otherwise.
RectTransform* RectTransform::Ensure(SceneObject& object)
{
    if (auto* rt = CachedCast<RectTransform*>(object.GetTransform()))
        return rt;
    return static_cast<RectTransform*>(object.ReplaceTransform(std::make_unique<RectTransform>()));
}

} // namespace engine
