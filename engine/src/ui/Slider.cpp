/*
 * Holds a value within a range and shows it through the anchors of an optional fill and an
 * optional handle. Setters and pointer input end in Set, which clamps, rounds, redraws and then
 * tells listeners. Drawing and pointer input both work on the normalized position from 0 to 1,
 * which is turned into a real value only at the edges. The minimum may be greater than the
 * maximum, and then the value falls as the position grows.
 */
#include "engine/ui/Slider.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/CastCache.h"
#include "engine/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void Slider::RegisterFields(TypeBuilder<Slider>& t)
{
    t.Field("m_minValue", &Slider::m_minValue);
    t.Field("m_maxValue", &Slider::m_maxValue);
    t.Field("m_wholeNumbers", &Slider::m_wholeNumbers);
    t.Field("m_value", &Slider::m_value);
    t.Field("m_direction", &Slider::m_direction);
    t.Field("m_fillRect", &Slider::m_fillRect);
    t.Field("m_handleRect", &Slider::m_handleRect);
    t.Field("m_onValueChanged", &Slider::m_onValueChanged);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Brings a value loaded straight into the field within the range, without raising an event for
    // it.
    Set(m_value, false);
    UpdateVisuals();
}

float Slider::Value() const
{
    // The bounds are sorted because std::clamp needs the lower one first. Clamping again on
    // reading covers a field that has not yet passed through Set.
    const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    const float v = std::clamp(m_value, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value)
{
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero, so its position counts as the start.
    if (m_maxValue == m_minValue)
        return 0.f;
    // The unsorted limits give the direction: from 10 down to 0, a value of 2.5 lies at (2.5 - 10)
    // / (0 - 10) = 0.75.
    return std::clamp((Value() - m_minValue) / (m_maxValue - m_minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float value)
{
    // Input outside 0 to 1 is not rejected here; Set clamps the result, so 1.5 on a range of 0 to
    // 10 gives 15 and then 10.
    SetValue(m_minValue + (m_maxValue - m_minValue) * value);
}

void Slider::SetMinValue(float v)
{
    m_minValue = v;
    // Raising the minimum to 5 over a value of 2 moves the value to 5 and notifies. The old 2 is
    // not remembered if the minimum is lowered again.
    Set(m_value, true);
}
void Slider::SetMaxValue(float v)
{
    m_maxValue = v;
    Set(m_value, true);
}
void Slider::SetWholeNumbers(bool whole)
{
    m_wholeNumbers = whole;
    Set(m_value, true);
}
void Slider::SetDirection(Direction d)
{
    m_direction = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* rect)
{
    m_fillRect = rect;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect)
{
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify)
{
    const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    float v = std::clamp(value, lo, hi);
    if (m_wholeNumbers)
        v = std::round(v);
    // The comparison uses the clamped and rounded value, so asking for 12 when already at a
    // maximum of 10 raises no event. Storing before invoking lets listeners read the new value.
    const bool changed = v != m_value;
    m_value = v;
    UpdateVisuals();
    if (changed && notify)
        m_onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals()
{
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = m_fillRect.Get())
    {
        Vector2 mn = fill->AnchorMin(), mx = fill->AnchorMax();
        // The fill grows from the start of the axis, or from its end when reversed: at 0.3 it
        // covers 0 to 0.3, or 0.7 to 1. Anchors on the other axis are kept.
        mn[axis] = Reversed() ? 1.f - n : 0.f;
        mx[axis] = Reversed() ? 1.f : n;
        fill->SetAnchorMin(mn);
        fill->SetAnchorMax(mx);
    }
    if (RectTransform* handle = m_handleRect.Get())
    {
        Vector2 mn = handle->AnchorMin(), mx = handle->AnchorMax();
        // Equal anchors tie the handle to one point along the axis instead of stretching it.
        mn[axis] = mx[axis] = Reversed() ? 1.f - n : n;
        handle->SetAnchorMin(mn);
        handle->SetAnchorMax(mx);
    }
}

void Slider::UpdateFromPointer(Vector2 screenPoint)
{
    // The area the handle or fill moves in is their parent; without either, the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = m_handleRect.Get())
        area = h->ParentRect();
    if (!area)
        if (RectTransform* f = m_fillRect.Get())
            area = f->ParentRect();
    if (!area)
        area = CachedCast<RectTransform*>(GetTransform());
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(screenPoint, local))
        return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    // An area without length cannot give a position, so the value stays as it is.
    if (size <= 0.f)
        return;
    // Pressing 50 along an area 200 long gives 0.25, which is 2.5 on a range of 0 to 10, or 3 with
    // whole numbers.
    float n = std::clamp((local[axis] - (axis == 0 ? r.x : r.y)) / size, 0.f, 1.f);
    if (Reversed())
        n = 1.f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    // The value jumps to the pointer on the press itself, with no grab offset kept for the drag.
    if (IsInteractable())
        UpdateFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data)
{
    if (IsInteractable())
        UpdateFromPointer(data.position);
}

} // namespace engine
