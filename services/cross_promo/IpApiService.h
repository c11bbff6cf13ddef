#pragma once

#include "engine/net/HttpClient.h"
#include "services/cross_promo/GeoData.h"

#include <array>
#include <functional>
#include <string>

namespace Services
{

/// The game's older IP lookup with its EU and China checks. Nothing in the game calls it.
class IpApiService
{
  public:
    /// The root of the lookup service (a configuration value).
    static constexpr const char* SERVICE_URL = "https://api.myip.com/";
    /// The 28 country codes counted as European, in this order.
    static constexpr std::array<const char*, 28> EUROPEAN_CONTRIES = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
        "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB"};

    /// The last answer.
    static GeoData m_geoData;

    /// Looks the address up; response gets the answer on the main thread, or an answer with the three
    /// flags false when the lookup failed.
    static void GeoDataRequest(std::function<void(const GeoData&)> response,
                               const engine::HttpClient& client = {});
    /// True unless the engine reports the network as not reachable.
    static bool HasInternet();
    /// List membership, exact comparison ("GB" yes, "gb" no).
    static bool IsEuropeanUser(const std::string& countryCode);
};

} // namespace Services
