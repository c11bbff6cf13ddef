#pragma once

#include "engine/math/Color.h"

namespace engine
{

template <typename T> class TypeBuilder;

/// The tints of a selectable's target graphic in each state, and how fast it changes between them.
struct ColorBlock
{
    /// At rest.
    Color normalColor = Color::White();
    /// While the pointer is over it.
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    /// While pressed.
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    /// While selected (last pressed) and not pressed.
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    /// While not interactable.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Multiplies every tint (1..5).
    float colorMultiplier = 1.f;
    /// Seconds of unscaled time a change takes (0: at once).
    float fadeDuration = 0.1f;

    static void RegisterFields(TypeBuilder<ColorBlock>& t);
};

} // namespace engine
