#pragma once

#include "engine/serialization/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tobrin::RemoteConfig::Model
{

/// The root of a remote feature map: feature key to an arbitrary JSON value, read into a feature record
/// later.
class RemoteConfigModel
{
  public:
    /// An object: its members are the features in document order.
    engine::JsonValue features = engine::JsonValue::Object();

    /// Reads a JSON text (member "features" matched without case; absent or null gives no features).
    /// None, with the reason in error, when the text is not a JSON object or "features" is not one.
    static std::optional<RemoteConfigModel> FromJson(std::string_view text, std::string* error = nullptr);
};

} // namespace Tobrin::RemoteConfig::Model
