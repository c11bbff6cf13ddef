/*
 * Tracks the enabled toggles that belong together and switches the others off when one reports
 * itself on through NotifyOn.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine
{

void ToggleGroup::RegisterFields(TypeBuilder<ToggleGroup>& t)
{
    t.Field("m_allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
}

void ToggleGroup::Register(Toggle* toggle)
{
    if (std::find(m_toggles.begin(), m_toggles.end(), toggle) == m_toggles.end())
        m_toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle)
{
    std::erase(m_toggles, toggle);
}

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (Toggle* t : m_toggles)
        if (t->IsOn())
            on.push_back(t);
    return on;
}

void ToggleGroup::NotifyOn(Toggle* toggle, bool sendCallback)
{
    // Loops over a copy because Set runs listeners, and those may register or unregister toggles
    // and so change m_toggles mid-loop.
    for (Toggle* t : std::vector<Toggle*>(m_toggles))
        if (t != toggle && t->IsOn())
            t->Set(false, sendCallback);
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    // Without m_allowSwitchOff one toggle has to stay on, so the request is dropped as a whole.
    if (!m_allowSwitchOff)
        return;
    for (Toggle* t : std::vector<Toggle*>(m_toggles))
        t->Set(false, sendCallback);
}

} // namespace engine
