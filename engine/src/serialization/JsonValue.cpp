#include "engine/serialization/JsonValue.h"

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
        for (const auto& [key, member] : value.Members())
            object[key] = ToLibrary(member);
        return object;
    }
    }
    return nullptr;
}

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

JsonValue JsonValue::Bool(bool value)
{
    JsonValue v;
    v.m_kind = Kind::Bool;
    v.m_bool = value;
    return v;
}

JsonValue JsonValue::Integer(int64_t value)
{
    JsonValue v;
    v.m_kind = Kind::Integer;
    v.m_integer = value;
    return v;
}

JsonValue JsonValue::Unsigned(uint64_t value)
{
    JsonValue v;
    v.m_kind = Kind::Unsigned;
    v.m_unsigned = value;
    return v;
}

JsonValue JsonValue::Float(double value)
{
    JsonValue v;
    v.m_kind = Kind::Float;
    v.m_float = value;
    return v;
}

JsonValue JsonValue::String(std::string value)
{
    JsonValue v;
    v.m_kind = Kind::String;
    v.m_string = std::move(value);
    return v;
}

JsonValue JsonValue::Array()
{
    JsonValue v;
    v.m_kind = Kind::Array;
    return v;
}

JsonValue JsonValue::Object()
{
    JsonValue v;
    v.m_kind = Kind::Object;
    return v;
}

double JsonValue::AsDouble() const
{
    switch (m_kind)
    {
    case Kind::Integer:
        return static_cast<double>(m_integer);
    case Kind::Unsigned:
        return static_cast<double>(m_unsigned);
    case Kind::Float:
        return m_float;
    default:
        return 0.0;
    }
}

void JsonValue::Append(JsonValue item)
{
    if (m_kind == Kind::Null)
        m_kind = Kind::Array;
    m_items.push_back(std::move(item));
}

const JsonValue* JsonValue::Find(std::string_view key) const
{
    for (const Member& member : m_members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

void JsonValue::Set(std::string key, JsonValue value)
{
    if (m_kind == Kind::Null)
        m_kind = Kind::Object;
    for (Member& member : m_members)
        if (member.first == key)
        {
            member.second = std::move(value);
            return;
        }
    m_members.emplace_back(std::move(key), std::move(value));
}

std::string JsonCodec::ToText(const JsonValue& value, int indent)
{
    return Guarded([&] { return ToLibrary(value).dump(indent); });
}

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
