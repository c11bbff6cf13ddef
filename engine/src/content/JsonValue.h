#pragma once

#include "engine/content/ConvertNotes.h"
#include "engine/content/Value.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine::content
{

/// Content documents keep their written key order (records, fields, overrides).
using Json = nlohmann::ordered_json;

/// Deepest nesting of objects and arrays a document may have; deeper documents do not parse.
constexpr int MaxJsonDepth = 256;

/// Turns a document id (and an optional component type name) into a reference; false (noted) when the
/// document has no such object or component.
using RefResolver =
    std::function<bool(std::string_view id, std::string_view component, Value& out, ConvertNotes& notes)>;

/// Converts a JSON value: `{ "ref": id, "component": type }` and event calls' "target" through the
/// resolver, `{ "asset": name }` and `{ "template": name }` to named references, other objects to
/// records. False (noted) when a reference can't be resolved; `out` is then unusable.
bool JsonToValue(const Json& json, const RefResolver* resolver, Value& out, ConvertNotes& notes);

/// Reads and parses a document; false with a message.
bool ReadJsonFile(const std::string& path, Json& out, std::string& error);
/// Parses document text; false with the parser's message, or naming the path where values nest deeper
/// than MaxJsonDepth.
bool ParseJson(std::string_view text, Json& out, std::string& error);

/// "Templates/X" for "X" or "Templates/X".
std::string NormalizeTemplateName(std::string_view name);

/// Short text of a JSON value for messages (truncated).
std::string JsonSnippet(const Json& json);

} // namespace engine::content
