/*
 * Looks up the player's country over HTTP and leaves the result in one static record, which the
 * callback also receives. Transport errors, HTTP errors and unreadable answers all end in the same
 * catch block, so the callback runs on success and failure alike.
 */
#include "services/cross_promo/IpApiService.h"

#include "engine/platform/Application.h"
#include "engine/serialization/JsonRecord.h"

#include <algorithm>

namespace Services
{

GeoData IpApiService::m_geoData;

void IpApiService::GeoDataRequest(std::function<void(const GeoData&)> response,
                                  const engine::HttpClient& client)
{
    // Clears the previous answer before sending, so a reader of m_geoData never takes an old
    // country for the new one while the request runs.
    m_geoData = GeoData();
    client.Get(SERVICE_URL)
        .ContinueWith(
            [response = std::move(response)](const engine::HttpResponse& answer)
            {
                try
                {
                    if (!answer.received || answer.status >= 400)
                        throw std::runtime_error(answer.received ? answer.description : answer.error);
                    const engine::JsonRecord record = engine::JsonRecord::Parse(answer.body);
                    // Filled in a local first, so m_geoData is replaced as a whole and only after
                    // parsing succeeded.
                    GeoData data;
                    data.Country = record.Text("country").value_or("");
                    // A missing code becomes the empty text, which matches no list entry, so both
                    // region flags come out false.
                    data.CountryCode = record.Text("cc").value_or("");
                    data.InEu = IsEuropeanUser(data.CountryCode);
                    data.InCn = data.CountryCode == "CN";
                    data.IsInited = true;
                    m_geoData = data;
                }
                catch (const std::exception&)
                {
                    m_geoData.InEu = false;
                    m_geoData.InCn = false;
                    m_geoData.IsInited = false;
                }
                if (response)
                    response(m_geoData);
            });
}

bool IpApiService::HasInternet()
{
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

bool IpApiService::IsEuropeanUser(const std::string& countryCode)
{
    return std::any_of(EUROPEAN_CONTRIES.begin(), EUROPEAN_CONTRIES.end(),
                       [&](const char* code) { return countryCode == code; });
}

} // namespace Services
