#pragma once

#include "engine/object/Component.h"

#include <vector>

namespace engine
{

class Toggle;
template <typename T> class TypeBuilder;

/// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup : public Component
{
  public:
    /// Whether the on toggle can be switched off, leaving none on.
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    /// True when a toggle of the group is on.
    bool AnyTogglesOn() const;
    /// The toggles that are on (at most one after any change through the group).
    std::vector<Toggle*> ActiveToggles() const;
    /// Switches every toggle off (allowed only with AllowSwitchOff; else nothing happens).
    void SetAllTogglesOff(bool sendCallback = true);

    static void RegisterFields(TypeBuilder<ToggleGroup>& t);

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyOn(Toggle* toggle, bool sendCallback);

    bool m_allowSwitchOff = false;
    std::vector<Toggle*> m_toggles;
};

} // namespace engine
