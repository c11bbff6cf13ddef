#pragma once

#include "engine/content/Value.h"

#include <string>
#include <string_view>

namespace engine
{

/// JSON text of plain values: null, bools, numbers, strings, lists and records (in their order).
/// Vectors, quaternions and colours are written as arrays of their components; references have no
/// JSON form. Parsing is Content::ParseValue.
class JsonText
{
  public:
    /// Compact JSON (no spaces or line breaks between tokens); false with a message in `error` for a
    /// value holding a reference or a non-finite number (nothing is written then).
    static bool Write(const Value& value, std::string& out, std::string* error = nullptr);
    /// Parses JSON text; false with the parser's message.
    static bool Parse(std::string_view text, Value& out, std::string* error = nullptr);
    /// Parses JSON text as plain values only: objects stay records whatever their keys, so a content
    /// document's references, assets and templates read back as the records they are written as (for
    /// tools that rewrite documents); false with the parser's message.
    static bool ParsePlain(std::string_view text, Value& out, std::string* error = nullptr);
};

} // namespace engine
