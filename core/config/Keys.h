#pragma once

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

#include <string>
#include <string_view>
#include <vector>

/// The table of localisation keys, loaded by the name "Localization/Keys".
class Keys : public engine::Asset
{
  public:
    static constexpr const char* PATH = "Localization/Keys";

    /// The kept asset, loaded again whenever the kept one is gone; null (logged by the loader) when missing.
    static Keys* Instance();

    const std::vector<std::string>& All() const { return keys; }
    /// Whether the table holds key (exact comparison).
    bool Contains(std::string_view key) const;

    static void RegisterFields(engine::TypeBuilder<Keys>& t);

    std::vector<std::string> keys;
};
