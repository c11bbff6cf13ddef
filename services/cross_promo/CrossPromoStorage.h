#pragma once

#include "engine/net/HttpClient.h"
#include "engine/serialization/JsonValue.h"
#include "engine/time/CompletionSource.h"
#include "services/cross_promo/ICrossPromoConfig.h"

#include <memory>
#include <optional>
#include <string>

namespace Tobrin::CrossPromo::Data
{

/// The cross-promotion configuration: fetched from the network, the last good answer kept in
/// CACHE_PATH under the persistent data folder and used when the network gives nothing usable.
class CrossPromoStorage : public std::enable_shared_from_this<CrossPromoStorage>
{
  public:
    static constexpr const char* CACHE_PATH = "/cache/crosspromo.cfg";

    CrossPromoStorage(std::shared_ptr<const Configuration::ICrossPromoConfig> config,
                      engine::HttpClient client = {});

    /// The "features" object of the configuration, or none. Completes on the main thread.
    engine::Task<std::optional<engine::JsonValue>> FetchJson();
    /// The cache file's path.
    static std::string CacheFile();

  private:
    std::optional<engine::JsonValue> Finish(const std::string& networkText) const;

    std::shared_ptr<const Configuration::ICrossPromoConfig> m_config;
    engine::HttpClient m_client;
};

} // namespace Tobrin::CrossPromo::Data
