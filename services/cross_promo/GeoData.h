#pragma once

#include <string>

namespace Services
{

/// The older IP lookup's answer.
class GeoData
{
  public:
    bool IsInited = false;
    bool InEu = false;
    bool InCn = false;
    /// JSON member "country".
    std::string Country;
    /// JSON member "cc".
    std::string CountryCode;
};

} // namespace Services
