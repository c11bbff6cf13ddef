/*
 * Converts between JsonValue trees and two encodings, JSON text and BSON, with nlohmann's
 * ordered_json as the stage in between. Writing copies the whole tree through ToLibrary and then
 * encodes it; reading parses first and then copies back through FromLibrary. Both copies recurse
 * once per nesting level. Each public method runs its work inside Guarded, so callers see
 * std::runtime_error where the library would throw its own type.
 */
#include "engine/serialization/JsonCodec.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace engine
{
namespace
{
using Json = nlohmann::ordered_json;

Json ToLibrary(const JsonValue& value)
{
    switch (value.GetKind())
    {
    case JsonValue::Kind::Null:
        return nullptr;
    case JsonValue::Kind::Bool:
        return value.AsBool();
    case JsonValue::Kind::Integer:
        return value.AsInteger();
    case JsonValue::Kind::Unsigned:
        return value.AsUnsigned();
    case JsonValue::Kind::Float:
        return value.AsDouble();
    case JsonValue::Kind::String:
        return value.AsString();
    case JsonValue::Kind::Array:
    {
        Json array = Json::array();
        for (const JsonValue& item : value.Items())
            array.push_back(ToLibrary(item));
        return array;
    }
    case JsonValue::Kind::Object:
    {
        Json object = Json::object();
        // The ordered library type keeps members in insertion order, so the output follows the
        // order of Members().
        for (const auto& [key, member] : value.Members())
            object[key] = ToLibrary(member);
        return object;
    }
    }
    return nullptr;
}

// The parser's number type is kept: the text 7 arrives as Unsigned, -7 as Integer and 7.0 as
// Float.
JsonValue FromLibrary(const Json& json)
{
    switch (json.type())
    {
    case Json::value_t::boolean:
        return JsonValue::Bool(json.get<bool>());
    case Json::value_t::number_integer:
        return JsonValue::Integer(json.get<int64_t>());
    case Json::value_t::number_unsigned:
        return JsonValue::Unsigned(json.get<uint64_t>());
    case Json::value_t::number_float:
        return JsonValue::Float(json.get<double>());
    case Json::value_t::string:
        return JsonValue::String(json.get<std::string>());
    case Json::value_t::array:
    {
        JsonValue array = JsonValue::Array();
        for (const Json& item : json)
            array.Append(FromLibrary(item));
        return array;
    }
    case Json::value_t::object:
    {
        JsonValue object = JsonValue::Object();
        for (const auto& [key, member] : json.items())
            object.Set(key, FromLibrary(member));
        return object;
    }
    // Null lands here, and so does anything without a JsonValue kind, such as BSON binary data,
    // which is read as null.
    default:
        return JsonValue();
    }
}

// The library's own exception types stay in here.
template <typename Work> auto Guarded(Work work)
{
    try
    {
        return work();
    }
    catch (const Json::exception& e)
    {
        throw std::runtime_error(e.what());
    }
}
} // namespace

std::string JsonCodec::ToText(const JsonValue& value, int indent)
{
    return Guarded([&] { return ToLibrary(value).dump(indent); });
}

// BSON requires an object at the top level; for any other kind the library throws, which arrives
// as std::runtime_error.
std::vector<uint8_t> JsonCodec::ToBson(const JsonValue& value)
{
    return Guarded([&] { return Json::to_bson(ToLibrary(value)); });
}

JsonValue JsonCodec::FromText(std::string_view text)
{
    return Guarded([&] { return FromLibrary(Json::parse(text.begin(), text.end())); });
}

JsonValue JsonCodec::FromBson(std::span<const uint8_t> bytes)
{
    return Guarded([&] { return FromLibrary(Json::from_bson(bytes.begin(), bytes.end())); });
}

} // namespace engine
