/*
 * Scrolls a content rectangle behind a viewport by drag, scrollbar or normalized position. These
 * paths all end in MoveContent, which respects the locked axes, updates the bars and raises the
 * change event. ContentBoundsInViewport expresses the content in viewport space, and Overshoot
 * derives from it the correction that brings the content back to its ends. OnLateUpdate handles
 * coasting and spring-back while no drag is on, and during a drag it measures the speed to coast
 * with afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/MathUtil.h"
#include "engine/object/CastCache.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
// Grows with the pull but stays below the view size, and keeps the sign. A pull of 100 in a view
// of 55 gives (1 - 1/2) * 55 = 27.5.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.f)
        return 0.f;
    return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretching < 0.f ? -1.f : 1.f);
}
} // namespace

void ScrollRect::RegisterFields(TypeBuilder<ScrollRect>& t)
{
    t.Field("m_content", &ScrollRect::m_content);
    t.Field("m_viewport", &ScrollRect::m_viewport);
    t.Field("m_horizontal", &ScrollRect::m_horizontal);
    t.Field("m_vertical", &ScrollRect::m_vertical);
    t.Field("m_movementType", &ScrollRect::m_movementType);
    t.Field("m_elasticity", &ScrollRect::m_elasticity);
    t.Field("m_inertia", &ScrollRect::m_inertia);
    t.Field("m_decelerationRate", &ScrollRect::m_decelerationRate);
    t.Field("m_horizontalScrollbar", &ScrollRect::m_horizontalScrollbar);
    t.Field("m_verticalScrollbar", &ScrollRect::m_verticalScrollbar);
    t.Field("m_onValueChanged", &ScrollRect::m_onValueChanged);
}

// Without an assigned viewport the view's own rectangle serves as the window.
RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* v = m_viewport.Get())
        return v;
    return CachedCast<RectTransform*>(GetTransform());
}

ScrollRect::~ScrollRect()
{
    StopListeningToScrollbars();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar)
{
    // The old bar has to be unhooked while the field still refers to it. This drops both
    // listeners, and ListenToScrollbars hooks both again.
    StopListeningToScrollbars();
    m_horizontalScrollbar = bar;
    if (IsActiveAndEnabled())
        ListenToScrollbars();
    SyncScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar)
{
    StopListeningToScrollbars();
    m_verticalScrollbar = bar;
    if (IsActiveAndEnabled())
        ListenToScrollbars();
    SyncScrollbars();
}

// The bars' listeners point at this view, so they live only while it is enabled: bars set in content
// get hooked too, and a bar outliving the view never calls into it.
void ScrollRect::ListenToScrollbars()
{
    StopListeningToScrollbars();
    if (Scrollbar* h = m_horizontalScrollbar.Get())
        m_barListenerH = h->OnValueChanged().AddListener(
            [this](float v)
            {
                // Changes that SyncScrollbars makes to a bar must not come back as a request to
                // scroll.
                if (!m_updatingBars)
                    SetHorizontalNormalizedPosition(v);
            });
    if (Scrollbar* s = m_verticalScrollbar.Get())
        m_barListenerV = s->OnValueChanged().AddListener(
            [this](float v)
            {
                if (!m_updatingBars)
                    SetVerticalNormalizedPosition(v);
            });
}

void ScrollRect::StopListeningToScrollbars()
{
    if (Scrollbar* h = m_horizontalScrollbar.Get(); h && m_barListenerH)
        h->OnValueChanged().RemoveListener(m_barListenerH);
    if (Scrollbar* s = m_verticalScrollbar.Get(); s && m_barListenerV)
        s->OnValueChanged().RemoveListener(m_barListenerV);
    // Zero stands for no listener; the ids are dropped even when a bar is already gone.
    m_barListenerH = m_barListenerV = 0;
}

Rect ScrollRect::ContentBoundsInViewport() const
{
    const RectTransform* content = m_content.Get();
    const RectTransform* view = Viewport();
    if (!content || !view)
        return {};
    // Starts inside out, so the first corner sets both limits.
    Vector2 mn{math::Infinity, math::Infinity}, mx{-math::Infinity, -math::Infinity};
    for (const Vector3& c : content->GetWorldCorners())
    {
        const Vector3 p = view->InverseTransformPoint(c);
        mn = Vector2::Min(mn, {p.x, p.y});
        mx = Vector2::Max(mx, {p.x, p.y});
    }
    Rect bounds = Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
    // Content smaller than the window behaves as window-sized, placed by its pivot.
    const Rect v = view->GetRect();
    const Vector2 pivot = content->Pivot();
    if (bounds.width < v.width)
    {
        // Content 60 wide in a window of 100 is widened by 40: pivot 0 leaves the left edge alone,
        // 0.5 moves it by -20 and 1 by -40.
        bounds.x -= (v.width - bounds.width) * pivot.x;
        bounds.width = v.width;
    }
    if (bounds.height < v.height)
    {
        bounds.y -= (v.height - bounds.height) * pivot.y;
        bounds.height = v.height;
    }
    return bounds;
}

// Returns what to add so that content shifted by delta leaves no gap at an end. In a window from 0
// to 100, bounds from 10 to 210 give -10 and bounds from -150 to 50 give 50. The bounds are at
// least window-sized, so one correction per axis is enough.
Vector2 ScrollRect::Overshoot(Vector2 delta) const
{
    const RectTransform* view = Viewport();
    if (!m_content || !view || m_movementType == MovementType::Unrestricted)
        return {};
    const Rect v = view->GetRect();
    Rect b = ContentBoundsInViewport();
    b.x += delta.x;
    b.y += delta.y;
    Vector2 offset;
    if (m_horizontal)
    {
        if (b.XMin() > v.XMin())
            offset.x = v.XMin() - b.XMin();
        else if (b.XMax() < v.XMax())
            offset.x = v.XMax() - b.XMax();
    }
    if (m_vertical)
    {
        if (b.YMin() > v.YMin())
            offset.y = v.YMin() - b.YMin();
        else if (b.YMax() < v.YMax())
            offset.y = v.YMax() - b.YMax();
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const
{
    const RectTransform* view = Viewport();
    if (!m_content || !view)
        return {};
    const Rect v = view->GetRect();
    const Rect b = ContentBoundsInViewport();
    Vector2 n;
    const float hiddenX = b.width - v.width;
    const float hiddenY = b.height - v.height;
    // The share of the hidden length lying before the window: bounds from -50 to 150 in a window
    // from 0 to 100 hide 100 and give 0.5. When almost nothing is hidden, the division is avoided
    // and the result is 0 or 1.
    n.x = hiddenX > 0.001f ? (v.XMin() - b.XMin()) / hiddenX : (v.XMin() > b.XMin() ? 1.f : 0.f);
    n.y = hiddenY > 0.001f ? (v.YMin() - b.YMin()) / hiddenY : (v.YMin() > b.YMin() ? 1.f : 0.f);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 p)
{
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x)
{
    RectTransform* content = m_content.Get();
    const RectTransform* view = Viewport();
    if (!content || !view)
        return;
    const Rect v = view->GetRect();
    const Rect b = ContentBoundsInViewport();
    const float hidden = b.width - v.width;
    // The reverse of NormalizedPosition: 0.5 with 100 hidden puts the minimum edge 50 before the
    // window's. The input is not clamped, so values outside 0 to 1 go past the ends.
    const float delta = (v.XMin() - x * hidden) - b.XMin();
    MoveContent(content->AnchoredPosition() + Vector2(delta, 0.f));
}

void ScrollRect::SetVerticalNormalizedPosition(float y)
{
    RectTransform* content = m_content.Get();
    const RectTransform* view = Viewport();
    if (!content || !view)
        return;
    const Rect v = view->GetRect();
    const Rect b = ContentBoundsInViewport();
    const float hidden = b.height - v.height;
    const float delta = (v.YMin() - y * hidden) - b.YMin();
    MoveContent(content->AnchoredPosition() + Vector2(0.f, delta));
}

void ScrollRect::MoveContent(Vector2 anchoredPosition)
{
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    Vector2 p = anchoredPosition;
    if (!m_horizontal)
        p.x = content->AnchoredPosition().x;
    if (!m_vertical)
        p.y = content->AnchoredPosition().y;
    // No movement means no event. Otherwise the bars are brought up to date before listeners hear
    // of the change.
    if (p == content->AnchoredPosition())
        return;
    content->SetAnchoredPosition(p);
    SyncScrollbars();
    m_onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::SyncScrollbars()
{
    const RectTransform* view = Viewport();
    if (!m_content || !view)
        return;
    const Rect v = view->GetRect();
    const Rect b = ContentBoundsInViewport();
    const Vector2 n = NormalizedPosition();
    m_updatingBars = true;
    if (Scrollbar* h = m_horizontalScrollbar.Get())
    {
        // The handle covers the visible share: a window of 100 over content of 400 gives 0.25.
        h->SetSize(b.width > 0.f ? std::clamp(v.width / b.width, 0.f, 1.f) : 1.f);
        h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* s = m_verticalScrollbar.Get())
    {
        s->SetSize(b.height > 0.f ? std::clamp(v.height / b.height, 0.f, 1.f) : 1.f);
        s->SetValueWithoutNotify(n.y);
    }
    m_updatingBars = false;
}

bool ScrollRect::LocalPoint(Vector2 screen, Vector2& local) const
{
    const RectTransform* view = Viewport();
    return view && view->ScreenPointToLocal(screen, local);
}

// Stops any coasting as soon as a possible drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&)
{
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !m_content)
        return;
    if (!LocalPoint(data.position, m_pointerStart))
        return;
    // Together with m_pointerStart this is the fixed origin that OnDrag measures from.
    m_contentStart = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    RectTransform* content = m_content.Get();
    Vector2 local;
    if (!m_dragging || !content || !LocalPoint(data.position, local))
        return;
    // Measured from the start of the drag rather than the last event, so the rubber effect is not
    // applied on top of itself.
    Vector2 position = m_contentStart + (local - m_pointerStart);
    const Vector2 offset = Overshoot(position - content->AnchoredPosition());
    // First goes back to the end itself; elastic movement then gives part of the pull back. Pulled
    // 100 past the end in a view of 55, offset is -100 and the content rests 27.5 past it.
    position += offset;
    if (m_movementType == MovementType::Elastic)
    {
        const Rect v = Viewport()->GetRect();
        // Past an end the content follows the finger ever more slowly.
        if (offset.x != 0.f)
            position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0.f)
            position.y -= RubberDelta(offset.y, v.height);
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    // The velocity is kept, so OnLateUpdate can coast on from here.
    m_dragging = false;
}

void ScrollRect::OnEnable()
{
    ListenToScrollbars();
    SyncScrollbars();
}

void ScrollRect::OnDisable()
{
    StopListeningToScrollbars();
    m_dragging = false;
    m_velocity = {};
}

void ScrollRect::OnLateUpdate()
{
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    // Unscaled time keeps scrolling independent of the game's time scale. A zero step is turned
    // away because the velocity below is divided by it.
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.f)
        return;
    const Vector2 offset = Overshoot({});
    if (!m_dragging && (offset != Vector2::Zero() || m_velocity != Vector2::Zero()))
    {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (m_movementType == MovementType::Elastic && offset[axis] != 0.f)
            {
                float speed = m_velocity[axis];
                const float end = position[axis] + offset[axis];
                // SmoothDamp updates speed as well as returning the position. The lower limit
                // keeps the smoothing time above zero.
                position[axis] = math::SmoothDamp(position[axis], end, speed, std::max(m_elasticity, 0.001f),
                                                  math::Infinity, dt);
                if (std::fabs(speed) < 1.f)
                    speed = 0.f;
                // Without speed the spring only creeps; land on the end so the view comes to rest.
                if (std::fabs(end - position[axis]) < 0.05f)
                {
                    position[axis] = end;
                    speed = 0.f;
                }
                m_velocity[axis] = speed;
            }
            else if (m_inertia)
            {
                // The rate is the share of speed left after one second, whatever the frame length:
                // 0.25 leaves half after 0.5 seconds.
                m_velocity[axis] *= std::pow(m_decelerationRate, dt);
                if (std::fabs(m_velocity[axis]) < 1.f)
                    m_velocity[axis] = 0.f;
                position[axis] += m_velocity[axis] * dt;
            }
            else
            {
                m_velocity[axis] = 0.f;
            }
        }
        if (m_movementType == MovementType::Clamped)
        {
            const Vector2 clamp = Overshoot(position - content->AnchoredPosition());
            position += clamp;
            // Stopped at an end: no speed is left to coast on.
            for (int axis = 0; axis < 2; ++axis)
                if (clamp[axis] != 0.f)
                    m_velocity[axis] = 0.f;
        }
        MoveContent(position);
    }
    if (m_dragging && m_inertia)
    {
        const Vector2 newVelocity = (content->AnchoredPosition() - m_previousPosition) / dt;
        // Blends towards the latest speed, by 20 percent at a step of 0.02 seconds, so one jerky
        // frame does not decide the throw. Holding still lets the speed fade.
        m_velocity = Vector2::Lerp(m_velocity, newVelocity, std::min(dt * 10.f, 1.f));
    }
    // Recorded outside a drag too, so the first frame of the next drag does not measure from an
    // old position.
    m_previousPosition = content->AnchoredPosition();
    // Layout may have resized the content or the view since the last move.
    SyncScrollbars();
}

} // namespace engine
