#pragma once

#include "engine/serialization/JsonValue.h"
#include "engine/time/CompletionSource.h"
#include "services/cross_promo/CrossPromoData.h"
#include "services/cross_promo/CrossPromoFeature.h"
#include "services/cross_promo/ICrossPromoConfig.h"
#include "services/cross_promo/ICrossPromoFeatureSelector.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Dravenstat::Utils::Geolocation
{
class GeolocationManager;
}

namespace Tobrin::CrossPromo::Data
{

/// Banner lists by feature name, in the order the features first appeared.
using CrossPromoLists = std::vector<std::pair<std::string, std::vector<CrossPromoData>>>;

/// The outcome of processing: the lists, or the error that failed it.
struct CrossPromoProcessResult
{
    CrossPromoLists lists;
    /// Empty on success.
    std::string error;
};

/// Turns the configuration's feature map into banner lists for the player's country segment.
class CrossPromoFeatureProcessor : public std::enable_shared_from_this<CrossPromoFeatureProcessor>
{
  public:
    CrossPromoFeatureProcessor(
        std::shared_ptr<Dravenstat::Utils::Geolocation::GeolocationManager> geolocation,
        std::shared_ptr<ICrossPromoFeatureSelector> selector,
        std::shared_ptr<const Configuration::ICrossPromoConfig> config);

    /// features: a JSON object from feature key to feature object. Completes on the main thread.
    engine::Task<CrossPromoProcessResult> Process(const engine::JsonValue& features);

    /// The banners of a feature for the segment: "" without a country code, else "country_" and the
    /// code in lower case. Throws when a variant list has no default.
    static std::vector<CrossPromoData>
    ApplySegmentation(const RemoteConfig::Model::CrossPromoFeature& feature,
                      const std::vector<RemoteConfig::Model::CrossPromoFeature::Entry>& entries,
                      const std::optional<std::string>& countryCode);

  private:
    CrossPromoProcessResult ProcessKeys(const engine::JsonValue& features,
                                        const std::vector<size_t>& selected,
                                        const std::optional<std::string>& countryCode) const;

    std::shared_ptr<Dravenstat::Utils::Geolocation::GeolocationManager> geolocation;
    std::shared_ptr<ICrossPromoFeatureSelector> selector;
    std::shared_ptr<const Configuration::ICrossPromoConfig> config;
};

} // namespace Tobrin::CrossPromo::Data
