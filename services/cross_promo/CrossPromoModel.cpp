/*
 * Picks the banner to show and announces it once its video is cached. FetchCrossPromo loads the
 * list, NextBanner makes a weighted random pick, and UpdateCurrentBanner raises OnCrossPromoLoaded
 * if the cache knows the video's path. If not, the cache event that Init subscribes to tries again
 * later, so Init should run before the first fetch. CanShowBanner separately checks the current
 * pick against the player's level and the counters.
 */
#include "services/cross_promo/CrossPromoModel.h"

#include "engine/core/Console.h"
#include "engine/math/Random.h"
#include "services/cross_promo/CrossPromoCacheController.h"
#include "services/cross_promo/CrossPromoDataConverter.h"
#include "services/cross_promo/CrossPromoRepository.h"
#include "services/cross_promo/IGameStatsProvider.h"

#include <stdexcept>
#include <utility>

namespace Tobrin::CrossPromo
{
using Data::CrossPromoData;

CrossPromoModel::CrossPromoModel(std::shared_ptr<Data::CrossPromoRepository> repository,
                                 std::shared_ptr<const Dravenstat::Base::IGameStatsProvider> gameStats,
                                 std::shared_ptr<Cache::CrossPromoCacheController> cache)
    : _crossPromoRepository(std::move(repository)), _gameStatsProvider(std::move(gameStats)),
      crossPromoCacheController(std::move(cache))
{
    OnCrossPromoLoaded.Add([](const Data::CrossPromoBanner&) {});
    OnNoCrossPromo.Add([] {});
}

// The cache controller is shared and can outlive this model, so the handler is taken out here.
CrossPromoModel::~CrossPromoModel()
{
    if (m_cacheToken && crossPromoCacheController)
        crossPromoCacheController->OnCacheUpdated.Remove(m_cacheToken);
}

void CrossPromoModel::Init()
{
    // A set token marks an existing subscription; without this check a second call would handle
    // each cache update twice.
    if (m_cacheToken || !crossPromoCacheController)
        return;
    // A strong capture would let the cache controller keep the model alive, and the destructor
    // that removes the handler would not run.
    std::weak_ptr<CrossPromoModel> weak = weak_from_this();
    m_cacheToken = crossPromoCacheController->OnCacheUpdated.Add(
        [weak](const std::string& address)
        {
            if (auto self = weak.lock())
                self->CrossPromoCacheControllerOnCacheControllerUpdated(address);
        });
}

void CrossPromoModel::SetRandom(RandomRange random)
{
    m_random = std::move(random);
}

void CrossPromoModel::FetchCrossPromo(const std::string& crosspromoId)
{
    std::weak_ptr<CrossPromoModel> weak = weak_from_this();
    _crossPromoRepository->GetCrossPromo(crosspromoId)
        .ContinueWith(
            [weak, crosspromoId](const Data::CrossPromoListResult& result)
            {
                // The list can arrive after the model is gone; the answer is then dropped.
                auto self = weak.lock();
                if (!self)
                    return;
                if (!result.error.empty())
                {
                    // Nothing is shown; the game goes on.
                    engine::Console::LogError("CrossPromo [" + crosspromoId +
                                              "] could not be loaded: " + result.error);
                    return;
                }
                self->_crossPromoBanners = result.banners;
                // ChooseWeighted throws when no candidate has a usable weight. Caught here, that
                // costs a log line and leaves the previous pick in place.
                try
                {
                    self->NextBanner();
                }
                catch (const std::exception& e)
                {
                    engine::Console::LogError(std::string("CrossPromo banner choice failed: ") + e.what());
                }
            });
}

std::optional<size_t> CrossPromoModel::ChooseWeighted(const std::vector<const CrossPromoData*>& candidates,
                                                      const RandomRange& random)
{
    if (candidates.empty())
        return std::nullopt;
    float total = 0.f;
    bool any = false;
    for (const CrossPromoData* data : candidates)
        if (data->Weight >= 0.f)
        {
            total += data->Weight;
            any = true;
        }
    // A flag is used instead of the total because weights that are all zero are allowed: r is then
    // 0 and the first such candidate wins.
    if (!any)
        throw std::domain_error("No crosspromo banner has a non-negative weight");
    const float r = random(0.f, total);
    float sum = 0.f;
    std::optional<size_t> last;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        if (candidates[i]->Weight < 0.f)
            continue;
        sum += candidates[i]->Weight;
        last = i;
        if (sum >= r)
            return i;
    }
    // Both loops add the same weights in the same order, so an r within range returns above. If
    // the random source goes past the total, the last non-negative candidate is taken.
    return last;
}

void CrossPromoModel::NextBanner()
{
    if (_crossPromoBanners.empty())
    {
        OnNoCrossPromo.Raise();
        return;
    }
    // The current package is left out so that the next banner differs. If it is the only one,
    // there are no candidates, the pick stays, and the same banner is announced again.
    std::vector<const CrossPromoData*> candidates;
    for (const CrossPromoData& data : _crossPromoBanners)
        if (!_currentBannerData || data.PackageName != _currentBannerData->PackageName)
            candidates.push_back(&data);
    const RandomRange random =
        m_random ? m_random
                 : RandomRange([](float min, float max) { return engine::Random::Shared().Range(min, max); });
    // Stored as a copy, because the candidates point into _crossPromoBanners, which the next fetch
    // replaces.
    if (const std::optional<size_t> chosen = ChooseWeighted(candidates, random))
        _currentBannerData = *candidates[*chosen];
    UpdateCurrentBanner();
}

void CrossPromoModel::UpdateCurrentBanner()
{
    if (!_currentBannerData || !crossPromoCacheController)
        return;
    const std::optional<std::string> path =
        crossPromoCacheController->GetFromCache(_currentBannerData->BannerUrl);
    // Not cached yet: no event is raised now, and the cache update for this address calls the
    // method again.
    if (!path)
        return;
    _currentBanner = Data::CrossPromoDataConverter::ConvertToBanner(*_currentBannerData, *path);
    OnCrossPromoLoaded.Raise(*_currentBanner);
}

void CrossPromoModel::CrossPromoCacheControllerOnCacheControllerUpdated(const std::string& address)
{
    // The cache reports videos of other banners and placements too; just the address of the
    // current pick matters here.
    if (_currentBannerData && _currentBannerData->BannerUrl == address)
        UpdateCurrentBanner();
}

bool CrossPromoModel::CanShowBanner() const
{
    if (!_currentBannerData || !_currentBanner)
        return false;
    const CrossPromoData& data = *_currentBannerData;
    const std::string& name = data.PackageName;
    // Without a stats provider the level counts as 0, so a banner with a minimum level above 0 is
    // refused.
    const int32_t level = _gameStatsProvider ? _gameStatsProvider->LastCompletedLevel() : 0;
    if (data.MinLevelNumber > level)
    {
        engine::Console::Log("Crosspromo banner [" + name + "] min level [required " +
                             std::to_string(data.MinLevelNumber) + "] doesn't reached [current " +
                             std::to_string(level) + "].");
        return false;
    }
    // The added 1 stands for the impression about to happen. A limit of 3 allows it at counter 2
    // and refuses it at 3; a limit of 0, also the value for an absent number, refuses the first.
    // The click check below counts the same way.
    if (data.ImpressionLimit < impressionCounter + 1)
    {
        engine::Console::Log("Crosspromo banner [" + name + "] impression limit [required " +
                             std::to_string(data.ImpressionLimit) + "] exceeded [current " +
                             std::to_string(impressionCounter + 1) + "].");
        return false;
    }
    if (data.ClickLimit < clickCounter + 1)
    {
        engine::Console::Log("Crosspromo banner [" + name + "] click limit [required " +
                             std::to_string(data.ClickLimit) + "] exceeded [current " +
                             std::to_string(clickCounter + 1) + "].");
        return false;
    }
    // Values below 1 switch the repeat rule off, which also keeps a zero out of the modulo below.
    // With Repeat 3 the banner may show at counter 0, 3 and 6 and is refused in between.
    if (data.Repeat < 1)
        return true;
    if (repeatCounter % data.Repeat == 0)
        return true;
    engine::Console::Log("Crosspromo banner [" + name + "] [required " + std::to_string(data.Repeat) +
                         "] exceeded [current " + std::to_string(repeatCounter % data.Repeat) + "].");
    return false;
}

} // namespace Tobrin::CrossPromo
