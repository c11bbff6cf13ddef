#pragma once

#include "engine/time/CompletionSource.h"
#include "services/cross_promo/CrossPromoData.h"
#include "services/cross_promo/CrossPromoFeatureProcessor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tobrin::CrossPromo::Cache
{
class CrossPromoCacheController;
}

namespace Tobrin::CrossPromo::Data
{

class CrossPromoStorage;

/// The banner list of a feature, or the error that failed the fetch.
struct CrossPromoListResult
{
    std::vector<CrossPromoData> banners;
    /// Empty on success.
    std::string error;
};

/// The per-feature banner lists: one fetch in its lifetime, shared by every caller; the video cache is
/// primed with every banner once the lists exist.
class CrossPromoRepository : public std::enable_shared_from_this<CrossPromoRepository>
{
  public:
    CrossPromoRepository(std::shared_ptr<Cache::CrossPromoCacheController> cache,
                         std::shared_ptr<CrossPromoStorage> storage,
                         std::shared_ptr<CrossPromoFeatureProcessor> processor);

    /// The feature's banners (empty when there is no such feature or nothing could be fetched), or the
    /// processing's error. Completes on the main thread.
    engine::Task<CrossPromoListResult> GetCrossPromo(const std::string& crosspromoId);
    /// The one fetch (a default task until it starts): the processing's error, empty on success.
    engine::Task<std::string> GetAwaiter() const { return jsonResponseAwaiter; }

  private:
    CrossPromoListResult ListOf(const std::string& crosspromoId) const;

    std::optional<CrossPromoLists> _crossPromoBanners;
    std::shared_ptr<Cache::CrossPromoCacheController> m_cache;
    std::shared_ptr<CrossPromoStorage> m_storage;
    std::shared_ptr<CrossPromoFeatureProcessor> m_processor;
    engine::Task<std::string> jsonResponseAwaiter;
    bool m_started = false;
};

} // namespace Tobrin::CrossPromo::Data
