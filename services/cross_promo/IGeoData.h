#pragma once

#include <optional>
#include <string>

namespace Dravenstat::Utils::Geolocation
{

/// What an IP-geolocation answer says about the player's country.
class IGeoData
{
  public:
    virtual ~IGeoData() = default;
    /// The country's name; none when the answer had none.
    virtual std::optional<std::string> Country() const = 0;
    /// The two-letter country code; none when the answer had none.
    virtual std::optional<std::string> CountryCode() const = 0;
};

} // namespace Dravenstat::Utils::Geolocation
