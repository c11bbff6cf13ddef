#pragma once

#include "engine/net/HttpClient.h"
#include "services/cross_promo/IGeoData.h"
#include "services/cross_promo/IGeoDataAsyncHandler.h"

#include <memory>
#include <optional>
#include <string>

namespace Dravenstat::Utils::Geolocation
{

/// The player's country as an IP-geolocation service sees it: one request in the manager's lifetime,
/// started by the first GetIpGeoData, its answer shared by every caller. Main thread.
class GeolocationManager : public IGeoData
{
  public:
    /// The endpoint; a GET of its path answers a JSON object about the caller's address.
    static constexpr const char* IP_GEO_API_URL = "https://ip-api.com/json/";

    class GeoDataHandler;

    /// client carries the base address and time-outs of the request (tests aim it at a loopback server).
    explicit GeolocationManager(engine::HttpClient client = {});

    /// The single handler; the first call creates it and sends the request.
    std::shared_ptr<GeoDataHandler> GetIpGeoData();

    /// The handler's values; "n/a" and the empty text while no handler exists.
    std::optional<std::string> Country() const override;
    std::optional<std::string> CountryCode() const override;

  private:
    engine::HttpClient m_client;
    std::shared_ptr<GeoDataHandler> _geoData;
};

/// The one request and its parsed answer.
class GeolocationManager::GeoDataHandler : public IGeoDataAsyncHandler,
                                           public IGeoData,
                                           public std::enable_shared_from_this<GeoDataHandler>
{
  public:
    /// The answer read from the JSON members "country" and "countryCode".
    class GeoDataInternal : public IGeoData
    {
      public:
        std::optional<std::string> Country() const override { return country; }
        std::optional<std::string> CountryCode() const override { return countryCode; }

      private:
        friend class GeoDataHandler;
        std::optional<std::string> country;
        std::optional<std::string> countryCode;
    };

    /// Sends the GET of url at once.
    static std::shared_ptr<GeoDataHandler> Start(const engine::HttpClient& client, const std::string& url);

    /// The parsed answer, or null when the request failed (a failure is final).
    engine::Task<std::shared_ptr<const IGeoData>> RequestGeoDataAsync() override;
    /// The pending response.
    engine::Task<engine::HttpResponse> GetAwaiter() const { return _response; }

    /// The parsed values, or "n/a" while there is no answer.
    std::optional<std::string> Country() const override;
    std::optional<std::string> CountryCode() const override;

  private:
    GeoDataHandler() = default;
    void OnResponse(const engine::HttpResponse& response);

    std::shared_ptr<const GeoDataInternal> _geoData;
    engine::Task<engine::HttpResponse> _response;
    engine::CompletionSource<std::shared_ptr<const IGeoData>> _awaiter;
};

} // namespace Dravenstat::Utils::Geolocation
