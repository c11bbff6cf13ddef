#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

/// A JSON document tree in the engine's own types, so game code reads and writes JSON and BSON without
/// seeing the library that parses them. Objects keep their members in insertion order.
class JsonValue
{
  public:
    enum class Kind
    {
        Null,
        Bool,
        Integer,  ///< a signed whole number
        Unsigned, ///< a whole number read without a sign (a parsed non-negative literal)
        Float,
        String,
        Array,
        Object
    };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;
    static JsonValue Bool(bool value);
    static JsonValue Integer(int64_t value);
    static JsonValue Unsigned(uint64_t value);
    static JsonValue Float(double value);
    static JsonValue String(std::string value);
    static JsonValue Array();
    static JsonValue Object();

    Kind GetKind() const { return m_kind; }
    bool IsNumber() const
    {
        return m_kind == Kind::Integer || m_kind == Kind::Unsigned || m_kind == Kind::Float;
    }

    bool AsBool() const { return m_bool; }
    int64_t AsInteger() const { return m_integer; }
    uint64_t AsUnsigned() const { return m_unsigned; }
    /// Any number as a double (0 for other kinds).
    double AsDouble() const;
    const std::string& AsString() const { return m_string; }

    /// Items of an array.
    const std::vector<JsonValue>& Items() const { return m_items; }
    /// Appends an item (the value becomes an array when it is null).
    void Append(JsonValue item);
    /// Members of an object in insertion order.
    const std::vector<Member>& Members() const { return m_members; }
    /// The member's value, or null when absent or not an object.
    const JsonValue* Find(std::string_view key) const;
    /// Replaces the member's value or appends the member (the value becomes an object when it is null).
    void Set(std::string key, JsonValue value);

  private:
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    int64_t m_integer = 0;
    uint64_t m_unsigned = 0;
    double m_float = 0.0;
    std::string m_string;
    std::vector<JsonValue> m_items;
    std::vector<Member> m_members;
};

} // namespace engine
