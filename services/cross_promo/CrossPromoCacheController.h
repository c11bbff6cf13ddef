#pragma once

#include "engine/core/MulticastEvent.h"
#include "engine/net/HttpClient.h"
#include "services/cross_promo/CacheEntity.h"
#include "services/cross_promo/CrossPromoCachePrimer.h"
#include "services/cross_promo/CrossPromoCacheStorage.h"
#include "services/remote_config/Disposable.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tobrin::CrossPromo::Cache
{

/// The video cache: which banner videos are on disk, their warm-up downloads (one at a time, at
/// least DownloadSpacing seconds of unscaled time apart) and revalidation by ETag. Main thread.
class CrossPromoCacheController : public std::enable_shared_from_this<CrossPromoCacheController>
{
  public:
    /// Seconds of unscaled time from one queued download's start to the next one's.
    static constexpr float DownloadSpacing = 10.f;

    /// storageFactory makes a storage per use; client carries time-outs (and a base address in tests).
    explicit CrossPromoCacheController(std::function<CrossPromoCacheStorage()> storageFactory,
                                       engine::HttpClient client = {});
    ~CrossPromoCacheController();

    /// Once: reads the folder, deletes videos no banner uses, registers the missing ones and starts
    /// the download queue (not awaited).
    void InitAsync(const CrossPromoCachePrimer& primer);
    /// The local file of a cached video; none while it is being downloaded (an unknown address starts
    /// its download).
    std::optional<std::string> GetFromCache(const std::string& address);
    /// Raised with a video's address when its download ended (stored or failed).
    engine::MulticastEvent<const std::string&> OnCacheUpdated;

    bool IsInitialized() const { return isInitialized; }
    /// The registry in order (tests and diagnostics).
    const std::vector<std::pair<std::string, CacheEntity>>& Registry() const { return cacheRegistry; }

  private:
    CacheEntity* Find(const std::string& address);
    void RunQueue(std::shared_ptr<std::vector<std::string>> queue, size_t index);
    void DownloadFileAsync(const std::string& address, const std::optional<std::string>& eTag,
                           std::function<void()> done);
    void OnDownloaded(const std::string& address, const std::string& previousETag,
                      const std::string& partFile, const engine::HttpResponse& response);

    bool isInitialized = false;
    std::mutex initLock;
    std::function<CrossPromoCacheStorage()> cacheStorageStorage;
    std::vector<std::pair<std::string, CacheEntity>> cacheRegistry;
    engine::HttpClient m_client;
    Disposable m_spacing;
    int m_downloadSerial = 0;
};

} // namespace Tobrin::CrossPromo::Cache
