#pragma once

#include "engine/content/Value.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine
{
class Text;
template <typename T> class TypeBuilder;
} // namespace engine

/// Builds up the text of the text component on its object, driven by scene events.
class TextConcat : public engine::Component
{
  public:
    /// Put between the current text and an appended piece (not before the first).
    std::string separator = "\n";

    /// The text component of this object, looked up at the first use and kept.
    engine::Text* Text();
    /// Replaces the text by data's text.
    void Clear(const engine::Value& data);
    /// Appends data's text, after the separator unless the text is empty.
    void Append(const engine::Value& data);

    static void RegisterFields(engine::TypeBuilder<TextConcat>& t);

  private:
    engine::Ref<engine::Text> m_text;
};
