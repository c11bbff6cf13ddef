/*
 * Holds one JSON value as a kind tag plus a separate field for each sort of content. The static
 * makers set the tag and its field together, while Append and Set turn a Null value into an array
 * or object on first use. Object members are kept as a list in insertion order and searched
 * linearly.
 */
#include "engine/serialization/JsonValue.h"

#include <utility>

namespace engine
{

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

// Integers beyond 2^53 may be rounded. A result of 0.0 can also mean a non-number, so check the
// kind where that matters.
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

// The pointer refers to the stored member itself, so do not keep it across a Set that may add one.
const JsonValue* JsonValue::Find(std::string_view key) const
{
    for (const Member& member : m_members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

// Replacing an existing key keeps its position; a new key goes to the end, so keys stay unique.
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

} // namespace engine
