#pragma once

#include "engine/serialization/JsonValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Raised when a JSON value does not fit the record being read; the message names the member path.
class JsonRecordError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

/// Reads one JSON object into a record the way data-contract readers do: member names match without
/// regard to letter case (an exact match wins), absent or null numbers read 0, absent or null texts
/// none, absent lists empty. A member of the wrong kind throws JsonRecordError naming its path.
class JsonRecord
{
  public:
    /// Parses text whose root must be an object (throws JsonRecordError otherwise).
    static JsonRecord Parse(std::string_view text);
    /// A record over an object value (throws JsonRecordError when value is not an object); path names
    /// it in messages (".features.menu").
    static JsonRecord Over(const JsonValue& value, std::string path = {});

    /// The member's value (exact name first, then without case), or null.
    const JsonValue* Find(std::string_view name) const;
    /// A text member; none when absent or null.
    std::optional<std::string> Text(std::string_view name) const;
    /// A whole number that fits 32 bits; 0 when absent or null.
    int32_t Int(std::string_view name) const;
    /// A number; 0 when absent or null.
    float Float(std::string_view name) const;
    /// An array of objects; empty when absent or null.
    std::vector<JsonRecord> Records(std::string_view name) const;
    /// The members of an object member, in document order; empty when absent or null.
    const std::vector<JsonValue::Member>& ObjectMembers(std::string_view name) const;
    /// The object value this record reads.
    const JsonValue& Value() const { return *m_value; }
    /// Its path in messages.
    const std::string& Path() const { return m_path; }

  private:
    JsonRecord(std::shared_ptr<const JsonValue> root, const JsonValue* value, std::string path);
    [[noreturn]] void Fail(std::string_view name, const char* expected) const;

    std::shared_ptr<const JsonValue> m_root; // keeps a parsed document alive
    const JsonValue* m_value = nullptr;
    std::string m_path;
};

} // namespace engine
