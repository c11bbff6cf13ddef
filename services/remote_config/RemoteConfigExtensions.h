#pragma once

#include "engine/content/Value.h"
#include "engine/content/ValueType.h"
#include "services/remote_config/RemoteField.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class MemberInfo;
class TypeInfo;
} // namespace engine

namespace Quenda::Core::RemoteConfigs
{
class RemoteConfig;
}

namespace Quenda::Core::RemoteConfigs::Extensions
{

/// The marked fields of remote-configurable assets and the JSON text of their values.
class RemoteConfigExtensions
{
  public:
    /// A marked field and its marker.
    struct MarkedField
    {
        const engine::MemberInfo* field;
        std::shared_ptr<const Attributes::RemoteField> marker;
    };

    /// The instance fields of the type (its registered bases' first) that carry a remote field tag, in
    /// declaration order; built once per type and shared.
    static const std::vector<MarkedField>& MarkedFields(const engine::TypeInfo& type);
    /// Each marked field's key with the JSON text of its current value, in declaration order.
    static std::vector<std::pair<std::string, std::string>> GetRemappedData(const RemoteConfig& asset);
    /// For every marked field of the key: parses text with its kind and sets the field when it fits.
    static void SetJson(RemoteConfig& asset, const std::string& key, const std::string& text);

    /// The current value of a marked field.
    static engine::Value FieldValue(const RemoteConfig& asset, const engine::MemberInfo& field);
    /// Sets a marked field; false when the value does not fit.
    static bool SetFieldValue(RemoteConfig& asset, const engine::MemberInfo& field,
                              const engine::Value& value);
    /// Compact JSON of a value of the declared type: a float keeps ".0" when integral and prints the
    /// shortest text that reads back at single precision, texts are quoted.
    static std::string JsonText(const engine::Value& value, const engine::ValueType& type);
};

} // namespace Quenda::Core::RemoteConfigs::Extensions
