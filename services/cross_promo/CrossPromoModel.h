#pragma once

#include "engine/core/MulticastEvent.h"
#include "services/cross_promo/CrossPromoBanner.h"
#include "services/cross_promo/CrossPromoData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravenstat::Base
{
class IGameStatsProvider;
}

namespace Tobrin::CrossPromo::Cache
{
class CrossPromoCacheController;
}

namespace Tobrin::CrossPromo::Data
{
class CrossPromoRepository;
}

namespace Tobrin::CrossPromo
{

/// One banner view's banners: the feature's list, the weighted choice of the current banner, its
/// video from the cache and the show rules with their counters. Main thread.
class CrossPromoModel : public std::enable_shared_from_this<CrossPromoModel>
{
  public:
    /// A uniform float in [min, max], both ends possible.
    using RandomRange = std::function<float(float min, float max)>;

    CrossPromoModel(std::shared_ptr<Data::CrossPromoRepository> repository,
                    std::shared_ptr<const Dravenstat::Base::IGameStatsProvider> gameStats,
                    std::shared_ptr<Cache::CrossPromoCacheController> cache);
    ~CrossPromoModel();

    /// Listens to the video cache (once).
    void Init();
    /// Loads the feature's banners and picks the first.
    void FetchCrossPromo(const std::string& crosspromoId);
    /// Picks the next banner (another app when there is one); with none raises OnNoCrossPromo.
    /// Throws std::domain_error when no candidate has a non-negative weight.
    void NextBanner();
    /// The show rules, each failure with its line.
    bool CanShowBanner() const;
    const std::optional<Data::CrossPromoBanner>& CurrentBanner() const { return _currentBanner; }
    const std::optional<Data::CrossPromoData>& CurrentBannerData() const { return _currentBannerData; }
    /// The feature's banners (empty before the fetch).
    const std::vector<Data::CrossPromoData>& Banners() const { return _crossPromoBanners; }

    void OnBannerRequested() { ++repeatCounter; }
    void OnBannedImpression() { ++impressionCounter; }
    void OnBannedClicked() { ++clickCounter; }
    void CrossPromoCacheControllerOnCacheControllerUpdated(const std::string& address);

    /// The weighted choice among candidates (negative weights skipped): the chosen index, none without
    /// candidates; throws std::domain_error when none has a non-negative weight.
    static std::optional<size_t> ChooseWeighted(const std::vector<const Data::CrossPromoData*>& candidates,
                                                const RandomRange& random);
    /// Replaces the random source (tests: a seeded one); null restores the engine's.
    void SetRandom(RandomRange random);

    engine::MulticastEvent<const Data::CrossPromoBanner&> OnCrossPromoLoaded;
    engine::MulticastEvent<> OnNoCrossPromo;

    int32_t impressionCounter = 0;
    int32_t clickCounter = 0;
    int32_t repeatCounter = 0;
    bool hasShown = false;

  private:
    void UpdateCurrentBanner();

    std::shared_ptr<Data::CrossPromoRepository> _crossPromoRepository;
    std::vector<Data::CrossPromoData> _crossPromoBanners;
    std::optional<Data::CrossPromoData> _currentBannerData;
    std::shared_ptr<const Dravenstat::Base::IGameStatsProvider> _gameStatsProvider;
    std::shared_ptr<Cache::CrossPromoCacheController> crossPromoCacheController;
    std::optional<Data::CrossPromoBanner> _currentBanner;
    RandomRange m_random;
    uint64_t m_cacheToken = 0;
};

} // namespace Tobrin::CrossPromo
