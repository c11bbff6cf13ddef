/*
 * Maps a storage dictionary to a JSON document and back, with text and BSON as two encodings of
 * that same document. Writing goes through Document, which visits each value with ToJson; reading
 * goes through FromDocument, which rebuilds each value with FromJson. Objects carry their type
 * name under "$type", and reading relies on it to tell colors, vectors and records apart. Number
 * widths are not kept: an int32_t returns as int64_t and a float as double, which the typed
 * accessors convert on request.
 */
#include "core/storage/StorageJson.h"

#include "core/storage/AbstractPersistentData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/serialization/JsonCodec.h"

#include <stdexcept>
#include <string_view>

using engine::JsonCodec;
using Json = engine::JsonValue;

namespace
{

constexpr const char* kType = "$type";

// The library name follows a comma, and FromJson cuts the text at the first comma to get the bare
// name back.
std::string TypeText(const std::string& name)
{
    return name + ", " + StorageJson::Library;
}

// A float is written as its shortest text, as the original JSON library prints singles.
double FloatAsDouble(float value)
{
    // A plain cast would turn 0.1f into 0.10000000149011612, while the detour through the text
    // "0.1" gives the double 0.1. The cast remains as the fallback when the text does not parse.
    return engine::ParseDouble(engine::ToText(value)).value_or(static_cast<double>(value));
}

Json Typed(const std::string& name)
{
    Json object = Json::Object();
    object.Set(kType, Json::String(TypeText(name)));
    return object;
}

Json Number(float value)
{
    return Json::Float(FloatAsDouble(value));
}

// Visitor that turns one stored value into its JSON form. Null and a null record both become JSON
// null, so a null record is read back as a plain null.
struct ToJson
{
    Json operator()(std::monostate) const { return Json(); }
    Json operator()(bool value) const { return Json::Bool(value); }
    Json operator()(int32_t value) const { return Json::Integer(value); }
    Json operator()(int64_t value) const { return Json::Integer(value); }
    Json operator()(float value) const { return Number(value); }
    Json operator()(double value) const { return Json::Float(value); }
    Json operator()(const std::string& value) const { return Json::String(value); }
    Json operator()(const engine::Color& c) const
    {
        Json object = Typed("Color");
        object.Set("r", Number(c.r));
        object.Set("g", Number(c.g));
        object.Set("b", Number(c.b));
        object.Set("a", Number(c.a));
        return object;
    }
    Json operator()(const engine::Vector2& v) const
    {
        Json object = Typed("Vector2");
        object.Set("x", Number(v.x));
        object.Set("y", Number(v.y));
        return object;
    }
    Json operator()(const engine::Vector3& v) const
    {
        Json object = Typed("Vector3");
        object.Set("x", Number(v.x));
        object.Set("y", Number(v.y));
        object.Set("z", Number(v.z));
        return object;
    }
    Json operator()(const std::shared_ptr<AbstractPersistentData>& record) const
    {
        if (!record)
            return Json();
        Json object = Typed(record->ClassName());
        // Fields pass through this same visitor, so a record inside a record is written as a
        // nested typed object.
        for (const AbstractPersistentData::Field& field : record->GetFields())
            object.Set(field.name, std::visit(*this, field.value));
        return object;
    }
};

Json Document(const StorageDictionary& data)
{
    Json root = Json::Object();
    root.Set(kType, Json::String(StorageJson::DictionaryType));
    data.ForEach(
        [&](const std::string& key, const StorageValue& value)
        {
            // An entry with this key would overwrite the root's type name and be skipped on
            // reading. The exception makes DataStorage::Save log the error and return false, but
            // from ToText it reaches the caller.
            if (key == kType)
                throw std::invalid_argument("the key $type is reserved for the type name");
            root.Set(key, std::visit(ToJson(), value));
        });
    return root;
}

// A missing or non-numeric component reads as 0, so a damaged color or vector still loads.
float Float(const Json& json, const char* name)
{
    const Json* member = json.Find(name);
    return member && member->IsNumber() ? static_cast<float>(member->AsDouble()) : 0.0f;
}

// False when the value is of no kind a storage holds.
bool FromJson(const Json& json, StorageValue& out)
{
    switch (json.GetKind())
    {
    case Json::Kind::Null:
        out = std::monostate();
        return true;
    case Json::Kind::Bool:
        out = json.AsBool();
        return true;
    case Json::Kind::Integer:
        out = json.AsInteger();
        return true;
    case Json::Kind::Unsigned:
        // 9223372036854775808 (2^63) does not fit int64_t and is kept as a double, at the cost of
        // exactness; smaller values become int64_t like other integers.
        if (json.AsUnsigned() > static_cast<uint64_t>(INT64_MAX))
            out = json.AsDouble();
        else
            out = static_cast<int64_t>(json.AsUnsigned());
        return true;
    case Json::Kind::Float:
        out = json.AsDouble();
        return true;
    case Json::Kind::String:
        out = json.AsString();
        return true;
    case Json::Kind::Object:
        break;
    // Arrays end here, as no alternative of a stored value can hold them.
    default:
        return false;
    }
    const Json* type = json.Find(kType);
    if (!type || type->GetKind() != Json::Kind::String)
        return false;
    std::string name = type->AsString();
    // "Color, " plus the library name is reduced to "Color"; without a comma, find gives npos and
    // the whole text is kept.
    name = name.substr(0, name.find(','));
    if (name == "Color")
        out = engine::Color(Float(json, "r"), Float(json, "g"), Float(json, "b"), Float(json, "a"));
    else if (name == "Vector2")
        out = engine::Vector2(Float(json, "x"), Float(json, "y"));
    else if (name == "Vector3")
        out = engine::Vector3(Float(json, "x"), Float(json, "y"), Float(json, "z"));
    else if (auto record = AbstractPersistentData::Create(name))
    {
        for (const auto& [field, value] : json.Members())
        {
            StorageValue fieldValue;
            // An unreadable field is left out without a log line and the record keeps whatever
            // value it was created with; the type name is not a field.
            if (field != kType && FromJson(value, fieldValue))
                record->SetField(field, fieldValue);
        }
        out = std::move(record);
    }
    else
        return false;
    return true;
}

// Gives an empty std::any for a root that is no dictionary, which DataStorage::Load turns into a
// new empty object. A single unreadable entry is only skipped and logged, so the others survive.
std::any FromDocument(const Json& root)
{
    if (root.GetKind() != Json::Kind::Object)
        return std::any();
    // A root without a type name is accepted. The test compares just the start of the name, so the
    // type arguments and library that follow may differ.
    if (const Json* type = root.Find(kType))
        if (type->GetKind() != Json::Kind::String ||
            type->AsString().rfind("System.Collections.Generic.Dictionary`2", 0) != 0)
            return std::any();
    StorageDictionary data;
    for (const auto& [key, value] : root.Members())
    {
        if (key == kType)
            continue;
        StorageValue stored;
        if (FromJson(value, stored))
            data.Set(key, std::move(stored));
        else
            engine::Console::LogWarning(
                engine::Format("[DataStorage] Skipped {0}: a value of an unknown type", key));
    }
    // Entries were added in document order, which therefore becomes the enumeration order of the
    // loaded dictionary.
    return data;
}

} // namespace

std::string StorageJson::ToText(const StorageDictionary& data)
{
    return JsonCodec::ToText(Document(data), 2);
}

std::vector<uint8_t> StorageJson::ToBson(const StorageDictionary& data)
{
    return JsonCodec::ToBson(Document(data));
}

std::any StorageJson::FromText(std::span<const uint8_t> text)
{
    return FromDocument(
        JsonCodec::FromText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size())));
}

std::any StorageJson::FromBson(std::span<const uint8_t> bytes)
{
    return FromDocument(JsonCodec::FromBson(bytes));
}
