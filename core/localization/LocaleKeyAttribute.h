#pragma once

#include "engine/math/Color.h"

/// Editor tag "LocaleKey" on translation key fields: whether the key may be typed in, and the width of
/// its label.
class LocaleKeyAttribute
{
  public:
    /// The tag name in the type registry.
    static constexpr const char* TagName = "LocaleKey";
    /// The colour the inspector draws a key in.
    static constexpr engine::Color DefaultColor{1, 1, 1, 1};

    LocaleKeyAttribute(bool editable, float labelWidth) : editable(editable), labelWidth(labelWidth) {}

    /// The key may be typed in.
    bool editable;
    /// Width of the label, inspector units.
    float labelWidth;
};
