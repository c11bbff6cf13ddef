#include "core/storage/StorageJson.h"

#include "core/storage/AbstractPersistentData.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace
{

constexpr const char* kType = "$type";

std::string TypeText(const std::string& name)
{
    return name + ", " + StorageJson::Library;
}

// A float is written as its shortest text, as the original JSON library prints singles.
double FloatAsDouble(float value)
{
    return engine::ParseDouble(engine::ToText(value)).value_or(static_cast<double>(value));
}

Json Typed(const std::string& name)
{
    Json object = Json::object();
    object[kType] = TypeText(name);
    return object;
}

struct ToJson
{
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool value) const { return value; }
    Json operator()(int32_t value) const { return value; }
    Json operator()(int64_t value) const { return value; }
    Json operator()(float value) const { return FloatAsDouble(value); }
    Json operator()(double value) const { return value; }
    Json operator()(const std::string& value) const { return value; }
    Json operator()(const engine::Color& c) const
    {
        Json object = Typed("Color");
        object["r"] = FloatAsDouble(c.r);
        object["g"] = FloatAsDouble(c.g);
        object["b"] = FloatAsDouble(c.b);
        object["a"] = FloatAsDouble(c.a);
        return object;
    }
    Json operator()(const engine::Vector2& v) const
    {
        Json object = Typed("Vector2");
        object["x"] = FloatAsDouble(v.x);
        object["y"] = FloatAsDouble(v.y);
        return object;
    }
    Json operator()(const engine::Vector3& v) const
    {
        Json object = Typed("Vector3");
        object["x"] = FloatAsDouble(v.x);
        object["y"] = FloatAsDouble(v.y);
        object["z"] = FloatAsDouble(v.z);
        return object;
    }
    Json operator()(const std::shared_ptr<AbstractPersistentData>& record) const
    {
        if (!record)
            return nullptr;
        Json object = Typed(record->ClassName());
        for (const AbstractPersistentData::Field& field : record->GetFields())
            object[field.name] = std::visit(*this, field.value);
        return object;
    }
};

Json Document(const StorageDictionary& data)
{
    Json root = Json::object();
    root[kType] = StorageJson::DictionaryType;
    data.ForEach([&](const std::string& key, const StorageValue& value) {
        if (key == kType)
            throw std::invalid_argument("the key $type is reserved for the type name");
        root[key] = std::visit(ToJson(), value);
    });
    return root;
}

float Float(const Json& json, const char* name)
{
    const auto it = json.find(name);
    return it != json.end() && it->is_number() ? it->get<float>() : 0.0f;
}

// False when the value is of no kind a storage holds.
bool FromJson(const Json& json, StorageValue& out)
{
    switch (json.type())
    {
    case Json::value_t::null:
        out = std::monostate();
        return true;
    case Json::value_t::boolean:
        out = json.get<bool>();
        return true;
    case Json::value_t::number_integer:
        out = json.get<int64_t>();
        return true;
    case Json::value_t::number_unsigned:
        if (json.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
            out = json.get<double>();
        else
            out = static_cast<int64_t>(json.get<uint64_t>());
        return true;
    case Json::value_t::number_float:
        out = json.get<double>();
        return true;
    case Json::value_t::string:
        out = json.get<std::string>();
        return true;
    case Json::value_t::object:
        break;
    default:
        return false;
    }
    const auto type = json.find(kType);
    if (type == json.end() || !type->is_string())
        return false;
    std::string name = type->get<std::string>();
    name = name.substr(0, name.find(','));
    if (name == "Color")
        out = engine::Color(Float(json, "r"), Float(json, "g"), Float(json, "b"), Float(json, "a"));
    else if (name == "Vector2")
        out = engine::Vector2(Float(json, "x"), Float(json, "y"));
    else if (name == "Vector3")
        out = engine::Vector3(Float(json, "x"), Float(json, "y"), Float(json, "z"));
    else if (auto record = AbstractPersistentData::Create(name))
    {
        for (const auto& [field, value] : json.items())
        {
            StorageValue fieldValue;
            if (field != kType && FromJson(value, fieldValue))
                record->SetField(field, fieldValue);
        }
        out = std::move(record);
    }
    else
        return false;
    return true;
}

std::any FromDocument(const Json& root)
{
    if (!root.is_object())
        return std::any();
    if (const auto type = root.find(kType); type != root.end())
        if (!type->is_string() || type->get<std::string>().rfind("System.Collections.Generic.Dictionary`2", 0) != 0)
            return std::any();
    StorageDictionary data;
    for (const auto& [key, value] : root.items())
    {
        if (key == kType)
            continue;
        StorageValue stored;
        if (FromJson(value, stored))
            data.Set(key, std::move(stored));
        else
            engine::Console::LogWarning(engine::Format("[DataStorage] Skipped {0}: a value of an unknown type", key));
    }
    return data;
}

} // namespace

std::string StorageJson::ToText(const StorageDictionary& data)
{
    return Document(data).dump(2);
}

std::vector<uint8_t> StorageJson::ToBson(const StorageDictionary& data)
{
    return Json::to_bson(Document(data));
}

std::any StorageJson::FromText(std::span<const uint8_t> text)
{
    return FromDocument(Json::parse(text.begin(), text.end()));
}

std::any StorageJson::FromBson(std::span<const uint8_t> bytes)
{
    return FromDocument(Json::from_bson(bytes.begin(), bytes.end()));
}
