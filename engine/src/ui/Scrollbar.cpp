/*
 * Maps a value between 0 and 1 onto the anchors of a handle rectangle, and pointer positions back
 * onto that value. Presses beside the handle and drags go through UpdateFromPointer into SetValue,
 * so they are clamped, snapped, drawn and announced just like a change made from code.
 * OnPointerDown records where the handle was grabbed, and later OnDrag calls rely on that offset.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void Scrollbar::RegisterFields(TypeBuilder<Scrollbar>& t)
{
    t.Field("m_handleRect", &Scrollbar::m_handleRect);
    t.Field("m_direction", &Scrollbar::m_direction);
    t.Field("m_value", &Scrollbar::m_value);
    t.Field("m_size", &Scrollbar::m_size);
    t.Field("m_numberOfSteps", &Scrollbar::m_numberOfSteps);
    t.Field("m_onValueChanged", &Scrollbar::m_onValueChanged);
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::SetValue(float value)
{
    Set(value, true);
}
void Scrollbar::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

void Scrollbar::SetSize(float size)
{
    m_size = std::clamp(size, 0.f, 1.f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps)
{
    // Counts of 0 and 1 both leave the value continuous. The current value is snapped to the new
    // steps at once, and listeners are told if that moves it.
    m_numberOfSteps = std::max(0, steps);
    Set(m_value, true);
}

void Scrollbar::SetDirection(Direction d)
{
    m_direction = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect)
{
    m_handleRect = rect;
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify)
{
    float v = std::clamp(value, 0.f, 1.f);
    // Steps include both ends: with 5 steps, 0.3 becomes round(1.2) / 4 = 0.25. A single step
    // would divide by zero.
    if (m_numberOfSteps > 1)
        v = std::round(v * static_cast<float>(m_numberOfSteps - 1)) / static_cast<float>(m_numberOfSteps - 1);
    // Value and handle are updated before listeners run, so they see the new state.
    const bool changed = v != m_value;
    m_value = v;
    UpdateVisuals();
    if (changed && notify)
        m_onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = m_handleRect.Get();
    if (!handle)
        return;
    const int axis = Axis();
    // Value 0.25 with size 0.2 spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float v = Reversed() ? 1.f - m_value : m_value;
    Vector2 mn = handle->AnchorMin(), mx = handle->AnchorMax();
    mn[axis] = v * (1.f - m_size);
    mx[axis] = mn[axis] + m_size;
    handle->SetAnchorMin(mn);
    handle->SetAnchorMax(mx);
}

void Scrollbar::UpdateFromPointer(Vector2 screenPoint)
{
    RectTransform* handle = m_handleRect.Get();
    RectTransform* area = handle ? handle->ParentRect() : nullptr;
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(screenPoint, local))
        return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    const float length = axis == 0 ? r.width : r.height;
    // Only the length the handle leaves free counts. On a bar of 200 with size 0.25, travel is
    // 150, and a press 100 along gives (100 - 25) / 150 = 0.5.
    const float travel = length * (1.f - m_size);
    if (travel <= 0.f)
        return;
    // The point held on the handle stays under the pointer.
    const float handleStart =
        local[axis] - m_grabOffset[axis] - length * m_size * 0.5f - (axis == 0 ? r.x : r.y);
    float v = std::clamp(handleStart / travel, 0.f, 1.f);
    if (Reversed())
        v = 1.f - v;
    SetValue(v);
}

void Scrollbar::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    // Cleared first, so that a press beside the handle does not reuse the offset of an earlier
    // grab.
    m_grabOffset = {};
    RectTransform* handle = m_handleRect.Get();
    if (!IsInteractable() || !handle)
        return;
    Vector2 local;
    if (handle->ContainsScreenPoint(data.position) && handle->ScreenPointToLocal(data.position, local))
    {
        const Vector2 centre = handle->GetRect().Center();
        m_grabOffset = local - centre;
        return;
    }
    // A press on the bar beside the handle jumps the handle's middle there.
    UpdateFromPointer(data.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData&) {}
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& data)
{
    if (IsInteractable())
        UpdateFromPointer(data.position);
}

} // namespace engine
