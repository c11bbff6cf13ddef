#pragma once

#include "engine/serialization/JsonValue.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// JSON text and BSON bytes of a JsonValue. Every failure throws std::runtime_error with the reason.
class JsonCodec
{
  public:
    /// UTF-8 JSON text indented by `indent` spaces (negative: one line). Throws on a text that is not
    /// UTF-8.
    static std::string ToText(const JsonValue& value, int indent = 2);
    /// BSON bytes of an object. Throws when the root is not an object or a number does not fit.
    static std::vector<uint8_t> ToBson(const JsonValue& value);
    /// Parses JSON text. Throws on damage.
    static JsonValue FromText(std::string_view text);
    /// Parses BSON bytes. Throws on damage.
    static JsonValue FromBson(std::span<const uint8_t> bytes);
};

} // namespace engine
