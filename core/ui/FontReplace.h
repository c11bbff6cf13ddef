#pragma once

#include "engine/object/Component.h"
#include "engine/ui/Text.h"

namespace engine
{
class Font;
template <typename T> class TypeBuilder;
} // namespace engine

/// Gives every text below its object one font and style.
class FontReplace : public engine::Component
{
  public:
    /// The font given (null: the shipped font).
    engine::Font* font = nullptr;
    /// The style given.
    engine::Text::FontStyle style = engine::Text::FontStyle::Bold;

    /// Every text component on this object and its descendants, inactive ones included, gets the
    /// font and the style.
    void Replace();

    static void RegisterFields(engine::TypeBuilder<FontReplace>& t);
};
