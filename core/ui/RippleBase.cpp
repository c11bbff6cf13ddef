/*
 * Animates a button's scale on press and release and filters clicks before passing them to a hook.
 * Both pulses go through Apply, which records the factor now contained in the local scale.
 * OnDisable divides that factor out again.
 */
#include "core/ui/RippleBase.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace
{
float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
} // namespace

void RippleBase::RegisterFields(engine::TypeBuilder<RippleBase>& t)
{
    t.Field("invokeOnce", &RippleBase::invokeOnce);
    t.Field("activeScale", &RippleBase::activeScale);
    t.Field("interactable", &RippleBase::interactable);
    t.Field("realtime", &RippleBase::realtime);
    t.Method("ResetInvokeState", &RippleBase::ResetInvokeState);
}

void RippleBase::OnStart()
{
    m_scaleFactor = 1.f;
}

void RippleBase::OnEnable()
{
    invoked = false;
}

void RippleBase::OnDisable()
{
    // A pulse cut off half-way must not leave the button enlarged.
    if (m_scaleFactor != 0.f)
    {
        engine::Transform* t = GetTransform();
        t->SetLocalScale(t->LocalScale() / m_scaleFactor);
        m_scaleFactor = 1.f;
    }
}

void RippleBase::OnPointerDown(engine::PointerEventData&)
{
    if (!interactable)
        return;
    StopRoutine(m_press);
    m_press = StartRoutine(PressPulse());
}

void RippleBase::OnPointerUp(engine::PointerEventData&)
{
    StopRoutine(m_press);
    m_press = {};
    StartRoutine(ReleasePulse());
}

void RippleBase::OnPointerClick(engine::PointerEventData&)
{
    if (!interactable || (invokeOnce && invoked))
        return;
    // Set before the hook runs, so a hook that calls ResetInvokeState keeps its reset.
    invoked = true;
    OnClicked();
}

float RippleBase::FrameTime() const
{
    return realtime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

void RippleBase::Apply(float factor)
{
    engine::Transform* t = GetTransform();
    // With a rest scale of 2, going from factor 1.1 to 1.2 turns 2.2 into 2.4.
    t->SetLocalScale(t->LocalScale() * (factor / m_scaleFactor));
    m_scaleFactor = factor;
}

engine::Routine RippleBase::PressPulse()
{
    float t = 0;
    while (t < ZoomInTime)
    {
        t += FrameTime();
        // The cap makes the last step land exactly on activeScale even when a frame overshoots the
        // duration.
        Apply(Lerp(1.f, activeScale, std::min(t / ZoomInTime, 1.f)));
        co_await engine::WaitForNextFrame();
    }
}

engine::Routine RippleBase::ReleasePulse()
{
    float t = 0;
    // A release half-way through a press to 1.2 starts at 1.1, so the scale doesn't jump.
    const float start = m_scaleFactor;
    while (t < ZoomOutTime)
    {
        t += FrameTime();
        Apply(Lerp(start, 1.f, std::min(t / ZoomOutTime, 1.f)));
        co_await engine::WaitForNextFrame();
    }
}
