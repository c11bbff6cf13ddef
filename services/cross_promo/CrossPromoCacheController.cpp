/*
 * Keeps a registry from video address to local file and fills it with conditional HTTP downloads.
 * InitAsync reconciles the folder with the primer's list, then RunQueue walks the registered
 * addresses; GetFromCache answers from the same registry and starts a download outside the queue
 * for an address it does not know. Both routes pass through DownloadFileAsync, which streams into
 * a part file, and OnDownloaded, which turns that file into a cache entry or discards it.
 * Callbacks hold only weak pointers, so the controller must be owned by a shared_ptr before either
 * route starts.
 */
#include "services/cross_promo/CrossPromoCacheController.h"

#include "engine/core/Console.h"
#include "engine/platform/FileSystem.h"
#include "services/remote_config/UnscaledTimer.h"

#include <stdexcept>

namespace Tobrin::CrossPromo::Cache
{
namespace
{
// An ETag header carries its value in quotes. The cache keeps the bare value, and
// DownloadFileAsync puts the quotes back when it sends If-None-Match.
std::string WithoutQuotes(std::string text)
{
    while (!text.empty() && text.front() == '"')
        text.erase(text.begin());
    while (!text.empty() && text.back() == '"')
        text.pop_back();
    return text;
}
} // namespace

CrossPromoCacheController::CrossPromoCacheController(std::function<CrossPromoCacheStorage()> storageFactory,
                                                     engine::HttpClient client)
    : cacheStorageStorage(std::move(storageFactory)), m_client(std::move(client))
{
    OnCacheUpdated.Add([](const std::string&) {});
}

CrossPromoCacheController::~CrossPromoCacheController()
{
    // Only the spacing timer is ended here. A download continuation that runs later finds the weak
    // pointer expired and just deletes its part file.
    m_spacing.Dispose();
}

// Linear search. The pointer leads into the registry vector, so use it before the next insertion
// or erasure.
CacheEntity* CrossPromoCacheController::Find(const std::string& address)
{
    for (auto& [key, entity] : cacheRegistry)
        if (key == address)
            return &entity;
    return nullptr;
}

void CrossPromoCacheController::InitAsync(const CrossPromoCachePrimer& primer)
{
    {
        // The lock covers just the flag, which is set before the work begins, so a second call
        // returns even while the first is still busy.
        std::lock_guard<std::mutex> guard(initLock);
        if (isInitialized)
            return;
        isInitialized = true;
    }
    CrossPromoCacheStorage storage = cacheStorageStorage();
    storage.Init();
    cacheRegistry.clear();
    for (CacheEntity& entity : storage.ListCachedEntities())
    {
        // The listing is sorted by file name, so the first name stays. If that is the stale one,
        // its conditional request in the queue brings the new version.
        if (Find(entity.entityId))
        {
            // A second file of one address (an older ETag left behind): only one can be current.
            storage.RemoveEntry(entity);
            continue;
        }
        // The key is copied out first because the entity is moved from in the next call.
        const std::string address = entity.entityId;
        cacheRegistry.emplace_back(address, std::move(entity));
    }
    // Files stored under a shortened name are listed with a hash in place of their address, so
    // they are dropped here as well and their videos are fetched again.
    for (auto it = cacheRegistry.begin(); it != cacheRegistry.end();)
        if (!primer.Contains(it->first))
        {
            storage.RemoveEntry(it->second);
            it = cacheRegistry.erase(it);
        }
        else
            ++it;
    // A missing video gets an entry without path or ETag, so GetFromCache answers none for it and
    // leaves the download to the queue.
    for (const std::string& item : primer.Items())
        if (!Find(item))
            cacheRegistry.emplace_back(item, CacheEntity(item, std::nullopt, std::nullopt));
    // The queue copies the addresses, since the registry may grow while the downloads run. Kept
    // files come first, in file name order, then the missing ones in the primer's order.
    auto queue = std::make_shared<std::vector<std::string>>();
    for (const auto& [address, entity] : cacheRegistry)
        queue->push_back(address);
    RunQueue(queue, 0);
}

// Handles one address and continues with the next from the callback; an index past the end, or an
// empty queue, ends the run.
void CrossPromoCacheController::RunQueue(std::shared_ptr<std::vector<std::string>> queue, size_t index)
{
    if (index >= queue->size())
        return;
    const std::string& address = (*queue)[index];
    const CacheEntity* entity = Find(address);
    const std::optional<std::string> eTag = entity ? entity->eTag : std::nullopt;
    // The next download waits for both this one and the spacing delay.
    auto pending = std::make_shared<int>(2);
    std::weak_ptr<CrossPromoCacheController> weak = weak_from_this();
    auto step = [weak, queue, index, pending]()
    {
        // The timer and the download each call this step once, and the second call moves on. With
        // 10 seconds of spacing, a download of 4 seconds is followed by the next at 10 seconds,
        // one of 25 seconds at 25.
        if (--*pending > 0)
            return;
        if (auto self = weak.lock())
            self->RunQueue(queue, index + 1);
    };
    m_spacing = UnscaledTimer::Start(DownloadSpacing, step);
    DownloadFileAsync(address, eTag, step);
}

std::optional<std::string> CrossPromoCacheController::GetFromCache(const std::string& address)
{
    if (const CacheEntity* entity = Find(address))
        return entity->filePath;
    // Registered before the download starts, so another call for the same address finds the entry
    // and does not start a second one.
    cacheRegistry.emplace_back(address, CacheEntity(address, std::nullopt, std::nullopt));
    DownloadFileAsync(address, std::nullopt, {});
    return std::nullopt;
}

// done may be empty. Otherwise it runs after the response is handled, whether that succeeded or
// not, which keeps the queue moving past failures.
void CrossPromoCacheController::DownloadFileAsync(const std::string& address,
                                                  const std::optional<std::string>& eTag,
                                                  std::function<void()> done)
{
    CrossPromoCacheStorage storage = cacheStorageStorage();
    storage.Init();
    // Streamed beside the cache under a name the listing skips; moved into place once the ETag is known.
    const std::string part =
        engine::FileSystem::Join(storage.Folder(), ".download-" + std::to_string(++m_downloadSerial));
    engine::HttpHeaders headers;
    // Without a known ETag the request is unconditional; with one, the server can answer 304 and
    // send no body.
    if (eTag && !eTag->empty())
        headers.emplace_back("If-None-Match", "\"" + *eTag + "\"");
    std::weak_ptr<CrossPromoCacheController> weak = weak_from_this();
    const std::string previous = eTag.value_or("");
    m_client.Get(address, std::move(headers), part)
        .ContinueWith(
            [weak, address, previous, part, done = std::move(done)](const engine::HttpResponse& response)
            {
                if (auto self = weak.lock())
                    self->OnDownloaded(address, previous, part, response);
                else
                    engine::FileSystem::Remove(part);
                if (done)
                    done();
            });
}

// A 200 response replaces the entry. Other statuses leave the registry as it was, so a file
// already cached stays in use.
void CrossPromoCacheController::OnDownloaded(const std::string& address, const std::string& previousETag,
                                             const std::string& partFile,
                                             const engine::HttpResponse& response)
{
    try
    {
        // Throwing sends a failed transfer to the catch block, which shares its cleanup and its
        // event with storage failures.
        if (!response.received)
            throw std::runtime_error("Banner content [" + address +
                                     "] could not be downloaded: " + response.error);
        if (response.status == 200)
        {
            engine::Console::Log("Downloading banner content [" + address + "].");
            CrossPromoCacheStorage storage = cacheStorageStorage();
            const std::string eTag = WithoutQuotes(response.Header("ETag"));
            const std::optional<CacheEntity> stored = storage.CacheStream(address, eTag, partFile);
            if (!stored)
                throw std::runtime_error("Banner content [" + address + "] could not be stored");
            if (CacheEntity* entity = Find(address))
                *entity = *stored;
            else
                cacheRegistry.emplace_back(address, *stored);
            // The old version goes only after the registry points to the new one. If the server
            // sends the same ETag again, both paths are equal and the comparison keeps the file
            // just stored from being deleted.
            if (const std::optional<std::string> old = storage.GetCachedPath(address, previousETag);
                old && *old != stored->filePath && engine::FileSystem::Exists(*old))
                engine::FileSystem::Remove(*old);
            OnCacheUpdated.Raise(address);
            return;
        }
        // The body of any other status is not a video to keep.
        engine::FileSystem::Remove(partFile);
        if (response.status == 304)
            engine::Console::Log("Banner content [" + address + "] hasn't been modified.");
        else if (response.status < 400)
            engine::Console::LogWarning(
                "Unsupported status while downloading banner content: " + response.statusName + ".");
        else
            engine::Console::LogError("Error while downloading banner content: [" + response.statusName +
                                      "] " + response.description + ".");
    }
    catch (const std::exception& e)
    {
        // CacheStream leaves the part file in place when it gets no path for it, so it is removed
        // here.
        engine::FileSystem::Remove(partFile);
        engine::Console::LogException(e);
        OnCacheUpdated.Raise(address);
    }
}

} // namespace Tobrin::CrossPromo::Cache
