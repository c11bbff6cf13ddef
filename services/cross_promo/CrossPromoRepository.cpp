/*
 * Serves per-feature banner lists from a single shared fetch. The first GetCrossPromo call starts
 * a chain: the storage delivers the features JSON, the processor turns it into lists, and the
 * cache is primed with every banner. Callers that arrive meanwhile wait on the same awaiter, and
 * callers after success are answered from the stored lists.
 */
#include "services/cross_promo/CrossPromoRepository.h"

#include "services/cross_promo/CrossPromoCacheController.h"
#include "services/cross_promo/CrossPromoCachePrimer.h"
#include "services/cross_promo/CrossPromoStorage.h"

#include <utility>

namespace Tobrin::CrossPromo::Data
{

CrossPromoRepository::CrossPromoRepository(std::shared_ptr<Cache::CrossPromoCacheController> cache,
                                           std::shared_ptr<CrossPromoStorage> storage,
                                           std::shared_ptr<CrossPromoFeatureProcessor> processor)
    : m_cache(std::move(cache)), m_storage(std::move(storage)), m_processor(std::move(processor))
{
}

// Reads only the stored lists. An unknown feature, or lists that are not there yet, gives an empty
// banner list with an empty error, so callers can't tell the two apart.
CrossPromoListResult CrossPromoRepository::ListOf(const std::string& crosspromoId) const
{
    CrossPromoListResult result;
    if (_crossPromoBanners)
        for (const auto& [name, banners] : *_crossPromoBanners)
            if (name == crosspromoId)
                result.banners = banners;
    return result;
}

engine::Task<CrossPromoListResult> CrossPromoRepository::GetCrossPromo(const std::string& crosspromoId)
{
    engine::CompletionSource<CrossPromoListResult> done;
    engine::Task<CrossPromoListResult> task = done.GetTask();
    if (_crossPromoBanners)
    {
        done.TrySetResult(ListOf(crosspromoId));
        return task;
    }
    // The flag is set before the request goes out and is never reset, so a second call during the
    // fetch joins it, and a failed fetch is not repeated.
    if (!m_started)
    {
        m_started = true;
        engine::CompletionSource<std::string> fetched;
        jsonResponseAwaiter = fetched.GetTask();
        // The strong reference keeps the repository alive until storage and processor have both
        // answered.
        auto self = shared_from_this();
        m_storage->FetchJson().ContinueWith(
            [self, fetched](const std::optional<engine::JsonValue>& features) mutable
            {
                if (!features)
                {
                    // No configuration counts as success with nothing in it: the error stays empty
                    // and waiters receive an empty list.
                    fetched.TrySetResult({});
                    return;
                }
                self->m_processor->Process(*features).ContinueWith(
                    [self, fetched](const CrossPromoProcessResult& processed) mutable
                    {
                        if (!processed.error.empty())
                        {
                            fetched.TrySetResult(processed.error);
                            return;
                        }
                        // The lists must be stored before fetched completes, because the waiters'
                        // continuations read them through ListOf.
                        self->_crossPromoBanners = processed.lists;
                        std::vector<CrossPromoData> all;
                        for (const auto& [name, banners] : processed.lists)
                            all.insert(all.end(), banners.begin(), banners.end());
                        self->m_cache->InitAsync(Cache::CrossPromoCachePrimer(std::move(all)));
                        fetched.TrySetResult({});
                    });
            });
    }
    // The awaiter is a member, so a strong capture in its continuation would make the repository
    // hold itself while the fetch is pending. If the repository is gone, the caller's task still
    // completes, with no banners.
    std::weak_ptr<CrossPromoRepository> weak = weak_from_this();
    jsonResponseAwaiter.ContinueWith(
        [weak, done, crosspromoId](const std::string& error) mutable
        {
            CrossPromoListResult result;
            if (auto self = weak.lock())
                result = self->ListOf(crosspromoId);
            result.error = error;
            if (!error.empty())
                result.banners.clear();
            done.TrySetResult(std::move(result));
        });
    return task;
}

} // namespace Tobrin::CrossPromo::Data
