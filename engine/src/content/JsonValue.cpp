#include "JsonValue.h"

#include "engine/platform/FileSystem.h"

namespace engine::content
{
namespace
{
bool ResolveTarget(const Json& json, const char* idKey, const RefResolver* resolver, Value& out,
                   ConvertNotes& notes)
{
    const Json& id = json[idKey];
    if (id.is_null())
    {
        out = Value();
        return true;
    }
    if (!id.is_string())
    {
        notes.Warn(std::string("\"") + idKey + "\" must be an object id text, got " + JsonSnippet(id));
        return false;
    }
    std::string component;
    if (auto it = json.find("component"); it != json.end())
    {
        if (!it->is_string())
        {
            notes.Warn("\"component\" must be a type name, got " + JsonSnippet(*it));
            return false;
        }
        component = it->get<std::string>();
    }
    if (!resolver)
    {
        notes.Warn("references to objects work only inside scene and template documents");
        return false;
    }
    return (*resolver)(id.get<std::string>(), component, out, notes);
}

bool NamedReference(const Json& json, const char* key, bool isTemplate, Value& out, ConvertNotes& notes)
{
    const Json& name = json[key];
    if (!name.is_string() || name.get<std::string>().empty())
    {
        notes.Warn(std::string("\"") + key + "\" must be a name, got " + JsonSnippet(name));
        return false;
    }
    const std::string text = name.get<std::string>();
    out = Value::NamedReference(isTemplate ? NormalizeTemplateName(text) : text);
    return true;
}
} // namespace

bool JsonToValue(const Json& json, const RefResolver* resolver, Value& out, ConvertNotes& notes)
{
    switch (json.type())
    {
    case Json::value_t::null:
    case Json::value_t::discarded:
        out = Value();
        return true;
    case Json::value_t::boolean:
        out = Value(json.get<bool>());
        return true;
    case Json::value_t::number_integer:
        out = Value(static_cast<long long>(json.get<int64_t>()));
        return true;
    case Json::value_t::number_unsigned:
    {
        const uint64_t u = json.get<uint64_t>();
        out = u <= static_cast<uint64_t>(INT64_MAX) ? Value(static_cast<long long>(u))
                                                    : Value(static_cast<double>(u));
        return true;
    }
    case Json::value_t::number_float:
        out = Value(json.get<double>());
        return true;
    case Json::value_t::string:
        out = Value(json.get<std::string>());
        return true;
    case Json::value_t::binary:
        notes.Warn("binary values are not content");
        return false;
    case Json::value_t::array:
    {
        Value::List list;
        for (size_t i = 0; i < json.size(); ++i)
        {
            notes.Push("[" + std::to_string(i) + "]");
            Value item;
            const bool ok = JsonToValue(json[i], resolver, item, notes);
            notes.Pop();
            if (!ok)
                return false;
            list.push_back(std::move(item));
        }
        out = Value(std::move(list));
        return true;
    }
    case Json::value_t::object:
        break;
    }
    if (json.contains("ref"))
        return ResolveTarget(json, "ref", resolver, out, notes);
    if (json.contains("asset") && json.size() == 1)
        return NamedReference(json, "asset", false, out, notes);
    if (json.contains("template") && json.size() == 1)
        return NamedReference(json, "template", true, out, notes);
    // An event call: { "target": id, "component": type, "method": name, "arg": value }.
    const bool isCall = json.contains("method") && json.contains("target");
    Value::Record record;
    for (auto it = json.begin(); it != json.end(); ++it)
    {
        if (isCall && it.key() == "component")
            continue;
        Value item;
        notes.Push(it.key());
        const bool ok = isCall && it.key() == "target" ? ResolveTarget(json, "target", resolver, item, notes)
                                                       : JsonToValue(it.value(), resolver, item, notes);
        notes.Pop();
        if (!ok)
            return false;
        record.emplace_back(it.key(), std::move(item));
    }
    out = Value(std::move(record));
    return true;
}

bool ParseJson(std::string_view text, Json& out, std::string& error)
{
    try
    {
        out = Json::parse(text.begin(), text.end());
        return true;
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& error)
{
    std::string text;
    if (!FileSystem::ReadTextFile(path, text))
    {
        error = "can't read " + path;
        return false;
    }
    if (!ParseJson(text, out, error))
    {
        error = path + " is not valid JSON: " + error;
        return false;
    }
    return true;
}

std::string NormalizeTemplateName(std::string_view name)
{
    constexpr std::string_view prefix = "Templates/";
    if (name.substr(0, prefix.size()) == prefix)
        return std::string(name);
    return std::string(prefix) + std::string(name);
}

std::string JsonSnippet(const Json& json)
{
    std::string text = json.dump();
    if (text.size() > 60)
        text = text.substr(0, 57) + "...";
    return text;
}

} // namespace engine::content
