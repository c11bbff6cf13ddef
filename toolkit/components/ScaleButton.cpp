/*
 * Animates a press: pointer down starts a routine towards the pressed scale, pointer up one back
 * to the resting scale. The two flags record which change is wanted or running, so a quick tap
 * still plays the growth before the return. Each finished routine reports to OnScaleDone, which
 * decides whether the return must follow.
 */
#include "toolkit/components/ScaleButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/ColorBlock.h"

#include <algorithm>

namespace TamselExtra
{

void ScaleButton::RegisterFields(engine::TypeBuilder<ScaleButton>& t)
{
    t.Field("scale", &ScaleButton::scale);
    t.Field("time", &ScaleButton::time);
    t.Field("onClick", &ScaleButton::onClick);
}

void ScaleButton::OnCreate()
{
    engine::Selectable::OnCreate();
    m_scale0 = GetTransform()->LocalScale();
    // Pressing changes only the scale.
    engine::ColorBlock colors = Colors();
    colors.highlightedColor = colors.normalColor;
    colors.pressedColor = colors.normalColor;
    SetColors(colors);
}

void ScaleButton::OnDisable()
{
    engine::Selectable::OnDisable();
    StopAllRoutines();
    m_routine = {};
    GetTransform()->SetLocalScale(m_scale0);
}

void ScaleButton::OnPointerDown(engine::PointerEventData& data)
{
    engine::Selectable::OnPointerDown(data);
    if (!IsInteractable())
        return;
    m_goingDown = true;
    ScaleTo(scale, time, false);
}

void ScaleButton::OnPointerUp(engine::PointerEventData& data)
{
    engine::Selectable::OnPointerUp(data);
    m_goingUp = true;
    // While the press is still animating, only the flag is set and OnScaleDone starts the return.
    if (!m_goingDown)
        ScaleTo(1.f, time, true);
}

void ScaleButton::OnPointerClick(engine::PointerEventData& data)
{
    (void)data;
    if (IsInteractable())
        onClick.Invoke();
}

void ScaleButton::ScaleTo(float f, float t, bool up)
{
    StopRoutine(m_routine);
    m_routine = StartRoutine(ScaleRoutineBody(GetTransform()->LocalScale(), m_scale0 * f, t, up));
}

engine::Routine ScaleButton::ScaleRoutineBody(engine::Vector3 s0, engine::Vector3 s1, float t, bool up)
{
    float e = 0.f;
    while (e <= t)
    {
        // Half of t gives k = 0.5; a t of 0 jumps to the target in the single pass the loop then
        // makes.
        const float k = t > 0.f ? std::clamp(e / t, 0.f, 1.f) : 1.f;
        GetTransform()->SetLocalScale(engine::Vector3::Lerp(s0, s1, k));
        e += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame{};
    }
    // Cleared before the call below, which may start a new routine through ScaleTo: that would
    // otherwise stop this one and later lose its own handle.
    m_routine = {};
    OnScaleDone(up);
}

void ScaleButton::OnScaleDone(bool isUpDone)
{
    if (isUpDone)
    {
        m_goingUp = false;
        return;
    }
    m_goingDown = false;
    // The button state is checked as well, so the scale returns even if no pointer-up has set the
    // flag.
    if (m_goingUp || !engine::Input::GetMouseButton(0))
        ScaleTo(1.f, time, true);
}

} // namespace TamselExtra
