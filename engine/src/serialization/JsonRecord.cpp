/*
 * Gives typed, read-only access to the members of a JSON object and reports errors with the path
 * of the offending value. A record is created by Parse, which owns the parsed tree, or by Over,
 * which looks into a tree owned by the caller. The getters look the name up through Find, treat a
 * missing or null member as empty or zero, and throw JsonRecordError on a wrong kind. Records
 * hands out child records that share the same root and carry a longer path.
 */
#include "engine/serialization/JsonRecord.h"

#include "engine/serialization/JsonCodec.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace engine
{
namespace
{
// Compares byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char may hold.
bool SameWithoutCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// ObjectMembers returns a reference, so its empty result needs an object that outlives the call.
const std::vector<JsonValue::Member>& NoMembers()
{
    static const std::vector<JsonValue::Member> none;
    return none;
}
} // namespace

JsonRecord::JsonRecord(std::shared_ptr<const JsonValue> root, const JsonValue* value, std::string path)
    : m_root(std::move(root)), m_value(value), m_path(std::move(path))
{
}

JsonRecord JsonRecord::Parse(std::string_view text)
{
    std::shared_ptr<const JsonValue> root;
    try
    {
        root = std::make_shared<const JsonValue>(JsonCodec::FromText(text));
    }
    catch (const std::exception& e)
    {
        throw JsonRecordError(e.what());
    }
    if (root->GetKind() != JsonValue::Kind::Object)
        throw JsonRecordError("The JSON root is not an object");
    // The pointer is taken before the move, since root is null afterwards.
    const JsonValue* value = root.get();
    return JsonRecord(std::move(root), value, {});
}

// With no root to share, the caller's value must outlive this record and every record derived from
// it.
JsonRecord JsonRecord::Over(const JsonValue& value, std::string path)
{
    if (value.GetKind() != JsonValue::Kind::Object)
        throw JsonRecordError("The JSON value at '" + (path.empty() ? std::string(".") : path) +
                              "' is not an object");
    return JsonRecord(nullptr, &value, std::move(path));
}

// An exact match wins over a looser one. In {"Id":1,"id":2} the name "id" finds 2, while "ID"
// matches neither exactly and finds 1, the first in member order.
const JsonValue* JsonRecord::Find(std::string_view name) const
{
    if (const JsonValue* exact = m_value->Find(name))
        return exact;
    for (const auto& [key, value] : m_value->Members())
        if (SameWithoutCase(key, name))
            return &value;
    return nullptr;
}

// Must not return: the getters go on to use the value as if the check had passed.
void JsonRecord::Fail(std::string_view name, const char* expected) const
{
    throw JsonRecordError("The JSON member '" + m_path + "." + std::string(name) + "' is not " + expected);
}

std::optional<std::string> JsonRecord::Text(std::string_view name) const
{
    const JsonValue* value = Find(name);
    if (!value || value->GetKind() == JsonValue::Kind::Null)
        return std::nullopt;
    if (value->GetKind() != JsonValue::Kind::String)
        Fail(name, "a text");
    return value->AsString();
}

int32_t JsonRecord::Int(std::string_view name) const
{
    const JsonValue* value = Find(name);
    if (!value || value->GetKind() == JsonValue::Kind::Null)
        return 0;
    const double number = value->AsDouble();
    // AsDouble gives 0.0 for non-numbers, which would pass as a whole number, so IsNumber has to
    // be tested too. 3.0 is accepted as 3, 3.5 is refused, and NaN fails because it differs from
    // itself.
    if (!value->IsNumber() || std::floor(number) != number ||
        number < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        number > static_cast<double>(std::numeric_limits<int32_t>::max()))
        Fail(name, "a 32-bit whole number");
    if (value->GetKind() == JsonValue::Kind::Integer)
        return static_cast<int32_t>(value->AsInteger());
    if (value->GetKind() == JsonValue::Kind::Unsigned)
        return static_cast<int32_t>(value->AsUnsigned());
    return static_cast<int32_t>(number);
}

float JsonRecord::Float(std::string_view name) const
{
    const JsonValue* value = Find(name);
    if (!value || value->GetKind() == JsonValue::Kind::Null)
        return 0.f;
    if (!value->IsNumber())
        Fail(name, "a number");
    return static_cast<float>(value->AsDouble());
}

std::vector<JsonRecord> JsonRecord::Records(std::string_view name) const
{
    std::vector<JsonRecord> records;
    const JsonValue* value = Find(name);
    if (!value || value->GetKind() == JsonValue::Kind::Null)
        return records;
    if (value->GetKind() != JsonValue::Kind::Array)
        Fail(name, "a list");
    const std::string base = m_path + "." + std::string(name);
    const auto& items = value->Items();
    for (size_t i = 0; i < items.size(); ++i)
    {
        const std::string path = base + "[" + std::to_string(i) + "]";
        // One item that is not an object, null included, fails the whole list. From a parsed root,
        // the third item of "items" is named ".items[2]".
        if (items[i].GetKind() != JsonValue::Kind::Object)
            throw JsonRecordError("The JSON value at '" + path + "' is not an object");
        records.push_back(JsonRecord(m_root, &items[i], path));
    }
    return records;
}

const std::vector<JsonValue::Member>& JsonRecord::ObjectMembers(std::string_view name) const
{
    const JsonValue* value = Find(name);
    if (!value || value->GetKind() == JsonValue::Kind::Null)
        return NoMembers();
    if (value->GetKind() != JsonValue::Kind::Object)
        Fail(name, "an object");
    return value->Members();
}

} // namespace engine
