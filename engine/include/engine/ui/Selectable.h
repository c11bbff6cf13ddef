#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine
{

template <typename T> class TypeBuilder;

/// Base of the widgets the player presses: an interactable flag (also switched off by a
/// non-interactable canvas group above) and a colour transition of a target graphic between the
/// states normal, highlighted, pressed, selected and disabled.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler
{
  public:
    /// The visual state.
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Selected,
        Disabled
    };
    /// How the state shows.
    enum class Transition
    {
        None,     ///< not at all
        ColorTint ///< the target graphic's tint follows the colour block
    };

    /// The own interactable flag.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    /// True when interactable, enabled and no canvas group above forbids it.
    bool IsInteractable() const;
    /// The transition kind.
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition t) { m_transition = t; }
    /// The colours of the transition.
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    /// The graphic the transition tints (null: none).
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }
    /// The state now.
    SelectionState CurrentState() const;
    /// True while a pointer that went down on it is held.
    bool IsPressed() const { return m_pointerDown; }

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    static void RegisterFields(TypeBuilder<Selectable>& t);

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    /// Applies the state's tint (at once, or fading over the block's duration).
    void ApplyState(bool instant);

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;

  private:
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    SelectionState m_shownState = SelectionState::Normal;
    Color m_fadeFrom = Color::White();
    Color m_fadeTo = Color::White();
    float m_fadeElapsed = 0.f;
    bool m_fading = false;
};

} // namespace engine
