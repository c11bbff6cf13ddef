#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

#include <string>

namespace Quenda::Core::RemoteConfigs
{

/// Base of the remote-configurable assets: a derived class marks some of its fields with a remote
/// field tag (one per field, keys unique within the asset), and the overlay at start-up gives them the
/// remote values. Only the loaded copies change, never the authored files.
class RemoteConfig : public engine::Asset
{
  public:
    static void RegisterFields(engine::TypeBuilder<RemoteConfig>& t);

    /// One line per marked field in declaration order: key, " - ", the value's JSON text, " \n"
    /// (display only).
    std::string GetConfigJson() const;
    /// Parses text with the key's field kind and sets the field when it fits.
    void SetJsonToConfig(const std::string& key, const std::string& text);
};

} // namespace Quenda::Core::RemoteConfigs
