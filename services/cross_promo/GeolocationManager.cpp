/*
 * Looks up the country for the caller's IP address with one HTTP request and shares the result.
 * GetIpGeoData creates a handler that sends the request at once; its response fills the stored
 * data and completes the awaiter that RequestGeoDataAsync hands out. The synchronous getters can
 * be called at any time and return placeholders until data exists.
 */
#include "services/cross_promo/GeolocationManager.h"

#include "engine/core/Console.h"
#include "engine/serialization/JsonRecord.h"

#include <utility>

namespace Dravenstat::Utils::Geolocation
{

GeolocationManager::GeolocationManager(engine::HttpClient client) : m_client(std::move(client)) {}

std::shared_ptr<GeolocationManager::GeoDataHandler> GeolocationManager::GetIpGeoData()
{
    // The handler is kept even after a failure, so later calls return the same failed one and send
    // nothing.
    if (!_geoData)
        _geoData = GeoDataHandler::Start(m_client, IP_GEO_API_URL);
    return _geoData;
}

std::optional<std::string> GeolocationManager::Country() const
{
    return _geoData ? _geoData->Country() : std::optional<std::string>("n/a");
}

// The result passes through stages: empty text before the first GetIpGeoData, "n/a" while the
// request is pending or after it failed, then the parsed code.
std::optional<std::string> GeolocationManager::CountryCode() const
{
    return _geoData ? _geoData->CountryCode() : std::optional<std::string>("");
}

std::shared_ptr<GeolocationManager::GeoDataHandler>
GeolocationManager::GeoDataHandler::Start(const engine::HttpClient& client, const std::string& url)
{
    // The constructor is private, so std::make_shared can't reach it.
    std::shared_ptr<GeoDataHandler> handler(new GeoDataHandler());
    handler->_response = client.Get(url);
    // The handler owns the response task, so a strong capture in its continuation would make it
    // hold itself while waiting. A handler released early simply ignores the answer.
    std::weak_ptr<GeoDataHandler> weak = handler;
    handler->_response.ContinueWith(
        [weak](const engine::HttpResponse& response)
        {
            if (auto alive = weak.lock())
                alive->OnResponse(response);
        });
    return handler;
}

void GeolocationManager::GeoDataHandler::OnResponse(const engine::HttpResponse& response)
{
    // Transport errors, a status other than 200 and exceptions from reading the JSON all end in
    // the same catch, which logs them and leaves _geoData null.
    try
    {
        if (!response.received)
            throw std::runtime_error(response.error);
        if (response.status != 200)
            throw std::runtime_error(response.description);
        const engine::JsonRecord record = engine::JsonRecord::Parse(response.body);
        auto data = std::make_shared<GeoDataInternal>();
        data->country = record.Text("country");
        data->countryCode = record.Text("countryCode");
        _geoData = std::move(data);
    }
    catch (const std::exception& e)
    {
        engine::Console::Log(std::string("Geolocation request failed: ") + e.what());
    }
    // Runs after success and failure alike, so waiters are always released; null tells them the
    // request failed.
    _awaiter.TrySetResult(_geoData);
}

engine::Task<std::shared_ptr<const IGeoData>> GeolocationManager::GeoDataHandler::RequestGeoDataAsync()
{
    return _awaiter.GetTask();
}

std::optional<std::string> GeolocationManager::GeoDataHandler::Country() const
{
    return _geoData ? _geoData->Country() : std::optional<std::string>("n/a");
}

std::optional<std::string> GeolocationManager::GeoDataHandler::CountryCode() const
{
    return _geoData ? _geoData->CountryCode() : std::optional<std::string>("n/a");
}

} // namespace Dravenstat::Utils::Geolocation
