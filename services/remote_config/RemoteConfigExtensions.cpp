/*
 * Reads and writes the marked fields of an asset through the type registry. GetRemappedData and
 * SetJson both look up the asset's registered type, walk the list from MarkedFields and reach each
 * field by its name; an unregistered type gives no data and sets nothing. Reading turns values
 * into text with JsonText, while writing leaves the parsing to the field's marker.
 */
#include "services/remote_config/RemoteConfigExtensions.h"

#include "core/reflection/ReflectionUtils.h"
#include "engine/content/JsonText.h"
#include "engine/content/MemberInfo.h"
#include "engine/content/TypeInfo.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Text.h"
#include "services/remote_config/RemoteConfig.h"

#include <map>
#include <typeindex>

namespace Quenda::Core::RemoteConfigs::Extensions
{
namespace
{
// A number text without a fraction or exponent gets ".0", as the stored defaults have always read.
std::string WithFraction(std::string text)
{
    if (text.find_first_of(".EeNI") == std::string::npos)
        text += ".0";
    return text;
}
} // namespace

const std::vector<RemoteConfigExtensions::MarkedField>&
RemoteConfigExtensions::MarkedFields(const engine::TypeInfo& type)
{
    // Callers hold references into this cache; a std::map does not move its entries when others
    // are added, so they stay valid.
    static std::map<std::type_index, std::vector<MarkedField>> cache;
    const auto found = cache.find(type.CppType());
    if (found != cache.end())
        return found->second;
    std::vector<MarkedField> fields;
    // The predicate picks fields by tag name alone. FromTag may still return null for such a tag,
    // and that field is then left out of the list.
    for (const auto& [member, tag] : ReflectionUtils::GetInstanceAttributedFields(
             type, [](const engine::MemberAttribute& attribute)
             { return Attributes::RemoteField::IsMarkerTag(attribute.name); }))
        if (std::shared_ptr<const Attributes::RemoteField> marker =
                Attributes::RemoteField::FromTag(tag->name, tag->args))
            fields.push_back({member, std::move(marker)});
    return cache.emplace(type.CppType(), std::move(fields)).first->second;
}

engine::Value RemoteConfigExtensions::FieldValue(const RemoteConfig& asset, const engine::MemberInfo& field)
{
    // The result of the read is not checked; the value starts out default-constructed.
    engine::Value value;
    engine::TypeRegistry::TryGetMember(asset, field.Name(), value);
    return value;
}

bool RemoteConfigExtensions::SetFieldValue(RemoteConfig& asset, const engine::MemberInfo& field,
                                           const engine::Value& value)
{
    return engine::TypeRegistry::TrySetMember(asset, field.Name(), value);
}

std::vector<std::pair<std::string, std::string>>
RemoteConfigExtensions::GetRemappedData(const RemoteConfig& asset)
{
    std::vector<std::pair<std::string, std::string>> data;
    const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(asset);
    if (!type)
        return data;
    for (const MarkedField& marked : MarkedFields(*type))
        data.emplace_back(marked.marker->Name,
                          JsonText(FieldValue(asset, *marked.field), marked.field->Type()));
    return data;
}

void RemoteConfigExtensions::SetJson(RemoteConfig& asset, const std::string& key, const std::string& text)
{
    const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(asset);
    if (!type)
        return;
    // The loop does not stop at the first match, so fields sharing a key are all set. A text that
    // the marker cannot parse leaves the field unchanged.
    for (const MarkedField& marked : MarkedFields(*type))
    {
        engine::Value parsed;
        if (marked.marker->Name == key && marked.marker->TryParse(text, parsed))
            SetFieldValue(asset, *marked.field, parsed);
    }
}

// Floats, doubles and lists are written here because they need the fraction rule; the other kinds,
// and values that do not match their declared kind, go to the general writer. A list of floats 1
// and 2.5 gives "[1.0,2.5]".
std::string RemoteConfigExtensions::JsonText(const engine::Value& value, const engine::ValueType& type)
{
    switch (type.kind)
    {
    case engine::ValueKind::Float:
        // A Float value is held as a double. Without the cast, 0.1 at single precision would print
        // the extra digits of its double form, about 0.100000001, instead of "0.1".
        if (const double* number = value.Get<double>())
            return WithFraction(engine::ToText(static_cast<float>(*number)));
        break;
    case engine::ValueKind::Double:
        if (const double* number = value.Get<double>())
            return WithFraction(engine::ToText(*number));
        break;
    case engine::ValueKind::List:
        if (const engine::Value::List* items = value.Get<engine::Value::List>(); items && type.element)
        {
            std::string text = "[";
            // Each element goes through JsonText with the element type, so nested lists and their
            // numbers follow the same rules.
            for (size_t i = 0; i < items->size(); ++i)
                text += (i ? "," : "") + JsonText((*items)[i], *type.element);
            return text + "]";
        }
        break;
    default:
        break;
    }
    std::string text;
    // A value the writer cannot express becomes the JSON word null, which keeps an enclosing list
    // well formed.
    if (!engine::JsonText::Write(value, text))
        return "null";
    return text;
}

} // namespace Quenda::Core::RemoteConfigs::Extensions
