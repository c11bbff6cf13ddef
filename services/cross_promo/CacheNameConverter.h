#pragma once

#include <optional>
#include <string>

namespace Tobrin::CrossPromo::Cache
{

/// Texts as file-name parts: standard Base64 of the UTF-8 bytes with "/" written "-".
class CacheNameConverter
{
  public:
    std::string Encode(const std::string& text) const;
    /// None when the text is not an encoding.
    std::optional<std::string> Decode(const std::string& text) const;
};

} // namespace Tobrin::CrossPromo::Cache
