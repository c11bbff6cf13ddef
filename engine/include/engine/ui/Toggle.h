#pragma once

#include "engine/content/SceneEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine
{

class ToggleGroup;

/// An on/off switch: a click flips it, its check graphic shows while on, OnValueChanged reports the
/// new value. In a group, switching one on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler
{
  public:
    ~Toggle() override;

    /// On or off.
    bool IsOn() const { return m_isOn; }
    /// Sets the value; OnValueChanged is raised when it changes.
    void SetIsOn(bool on);
    /// Sets the value without raising OnValueChanged.
    void SetIsOnWithoutNotify(bool on);
    /// The graphic shown while on (null: none).
    Graphic* CheckGraphic() const { return m_graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    /// The group (null: none).
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    /// Raised with the new value.
    SceneEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(PointerEventData& data) override;

    static void RegisterFields(TypeBuilder<Toggle>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheck();
    void LeaveGroup();

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
    SceneEvent<bool> m_onValueChanged;
    Ref<ToggleGroup> m_registeredIn; // checked: the group may be destroyed first
};

} // namespace engine
