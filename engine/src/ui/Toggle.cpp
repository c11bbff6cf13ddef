/*
 * Keeps an on/off state, mirrors it in the enabled flag of a check graphic and tells listeners
 * about changes. Clicks and both setters end in Set, which also asks the group to switch its other
 * toggles off. A toggle is registered with its group only while enabled, and m_registeredIn
 * records where, so that leaving undoes the right registration even after m_group has changed.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/ToggleGroup.h"

namespace engine
{

void Toggle::RegisterFields(TypeBuilder<Toggle>& t)
{
    t.Field("m_isOn", &Toggle::m_isOn);
    t.Field("m_graphic", &Toggle::m_graphic);
    t.Field("m_group", &Toggle::m_group);
    t.Field("m_onValueChanged", &Toggle::m_onValueChanged);
}

Toggle::~Toggle()
{
    LeaveGroup();
}

void Toggle::LeaveGroup()
{
    if (ToggleGroup* g = m_registeredIn.Get())
        g->Unregister(this);
    m_registeredIn.Reset();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* g = m_group.Get())
    {
        g->Register(this);
        m_registeredIn = g;
        if (m_isOn)
            g->NotifyOn(this, true);
    }
    ShowCheck();
}

void Toggle::OnDisable()
{
    Selectable::OnDisable();
    LeaveGroup();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    LeaveGroup();
    m_group = group;
    if (group && IsActiveAndEnabled())
    {
        group->Register(this);
        m_registeredIn = group;
        if (m_isOn)
            group->NotifyOn(this, true);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    m_graphic = graphic;
    ShowCheck();
}

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::Set(bool on, bool notify)
{
    if (on == m_isOn)
        return;
    ToggleGroup* group = m_group.Get();
    // The last toggle on in a group that forbids none stays on.
    if (!on && group && !group->AllowSwitchOff() && IsActiveAndEnabled() &&
        group->ActiveToggles().size() <= 1)
        return;
    // Must be set before NotifyOn: with this toggle already counted as on, ActiveToggles holds two
    // entries and the previous one passes the last-toggle check above when the group calls its
    // Set(false).
    m_isOn = on;
    if (on && group && IsActiveAndEnabled())
        group->NotifyOn(this, notify);
    ShowCheck();
    if (notify)
        m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowCheck()
{
    if (Graphic* g = m_graphic.Get())
        g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable())
        return;
    Set(!m_isOn, true);
}

} // namespace engine
