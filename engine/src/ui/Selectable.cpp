/*
 * Gives a widget its interaction state and shows it by tinting a target graphic. Pointer events
 * set the pressed and inside flags, CurrentState combines them with the event system's selection
 * and the interactable checks, and ApplyState turns the result into a tint. That tint is set at
 * once or handed to OnUpdate, which runs the fade and also notices state changes that no event
 * reported.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace engine
{

void ColorBlock::RegisterFields(TypeBuilder<ColorBlock>& t)
{
    t.Field("normalColor", &ColorBlock::normalColor);
    t.Field("highlightedColor", &ColorBlock::highlightedColor);
    t.Field("pressedColor", &ColorBlock::pressedColor);
    t.Field("selectedColor", &ColorBlock::selectedColor);
    t.Field("disabledColor", &ColorBlock::disabledColor);
    t.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    t.Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::RegisterFields(TypeBuilder<Selectable>& t)
{
    t.Field("m_interactable", &Selectable::m_interactable);
    t.Field("m_transition", &Selectable::m_transition);
    t.Field("m_colors", &Selectable::m_colors);
    t.Field("m_targetGraphic", &Selectable::m_targetGraphic);
}

void Selectable::OnCreate()
{
    // A graphic that is already assigned wins; otherwise one on the same object is used.
    if (!m_targetGraphic)
        m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    ApplyState(true);
}

void Selectable::OnDisable()
{
    // Dropping both flags keeps the widget from coming back pressed or highlighted after it is
    // enabled again. The running fade is stopped too, so it cannot go on over the white tint.
    m_pointerDown = false;
    m_pointerInside = false;
    if (Graphic* g = m_targetGraphic.Get(); g && m_transition == Transition::ColorTint)
        g->SetTint(Color::White());
    m_fading = false;
}

void Selectable::SetInteractable(bool value)
{
    m_interactable = value;
    // Giving up the selection here means the widget does not return as Selected when it is made
    // interactable again.
    if (!value && EventSystem::CurrentSelected() == GetSceneObject())
        EventSystem::SetSelected(nullptr);
    ApplyState(false);
}

bool Selectable::IsInteractable() const
{
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::Combine(GetSceneObject()).interactable;
}

Selectable::SelectionState Selectable::CurrentState() const
{
    // The order decides which state shows when several hold. A press also selects the object, so
    // Pressed must be tested before Selected; after release the widget shows Selected even with
    // the pointer still inside, for as long as it keeps the selection.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_pointerDown)
        return SelectionState::Pressed;
    if (EventSystem::CurrentSelected() == GetSceneObject())
        return SelectionState::Selected;
    if (m_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    m_pointerInside = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_pointerInside = false;
    ApplyState(false);
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    m_pointerDown = true;
    EventSystem::SetSelected(GetSceneObject());
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // Cleared without asking IsInteractable, so a widget disabled in the middle of a press does
    // not stay pressed.
    m_pointerDown = false;
    ApplyState(false);
}

void Selectable::ApplyState(bool instant)
{
    Graphic* g = m_targetGraphic.Get();
    if (!g || m_transition != Transition::ColorTint)
        return;
    const SelectionState state = CurrentState();
    const ColorBlock& c = m_colors;
    Color tint = state == SelectionState::Disabled      ? c.disabledColor
                 : state == SelectionState::Pressed     ? c.pressedColor
                 : state == SelectionState::Selected    ? c.selectedColor
                 : state == SelectionState::Highlighted ? c.highlightedColor
                                                        : c.normalColor;
    // The multiplier can only brighten, and each channel stops at 1: with 2, a channel of 0.4
    // becomes 0.8 and one of 0.7 becomes 1.
    const float m = std::clamp(c.colorMultiplier, 1.f, 5.f);
    tint = Color(std::min(tint.r * m, 1.f), std::min(tint.g * m, 1.f), std::min(tint.b * m, 1.f),
                 std::min(tint.a * m, 1.f));
    // Recorded when the fade begins, not when it ends; otherwise OnUpdate would see a difference
    // every frame and restart the fade.
    m_shownState = state;
    if (instant || c.fadeDuration <= 0.f)
    {
        g->SetTint(tint);
        m_fading = false;
        return;
    }
    // Starting from the tint now on the graphic lets a fade that is interrupted turn towards the
    // new colour without a jump.
    m_fadeFrom = g->Tint();
    m_fadeTo = tint;
    m_fadeElapsed = 0.f;
    m_fading = true;
}

void Selectable::OnUpdate()
{
    // Group or flag changes made elsewhere show without the widget being told.
    if (CurrentState() != m_shownState)
        ApplyState(false);
    if (!m_fading)
        return;
    Graphic* g = m_targetGraphic.Get();
    if (!g)
    {
        m_fading = false;
        return;
    }
    // Unscaled time keeps fades running while the game's time scale is zero. The lower bound on
    // the duration avoids a division by zero if it is set to 0 during a fade.
    m_fadeElapsed += Time::UnscaledDeltaTime();
    const float t = std::clamp(m_fadeElapsed / std::max(m_colors.fadeDuration, 1e-6f), 0.f, 1.f);
    g->SetTint(Color::Lerp(m_fadeFrom, m_fadeTo, t));
    m_fading = t < 1.f;
}

} // namespace engine
