/*
 * Gets the cross-promotion configuration over HTTP and falls back to a copy on disk. FetchJson
 * reduces each response to a text, empty for any failure, and Finish decides from that text alone
 * whether the network or the cached file supplies the features. A network answer that parses also
 * replaces the file, so the next failure has something to fall back on.
 */
#include "services/cross_promo/CrossPromoStorage.h"

#include "engine/core/Console.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "services/remote_config/RemoteConfigModel.h"

#include <utility>

namespace Tobrin::CrossPromo::Data
{
using Tobrin::RemoteConfig::Model::RemoteConfigModel;

CrossPromoStorage::CrossPromoStorage(std::shared_ptr<const Configuration::ICrossPromoConfig> config,
                                     engine::HttpClient client)
    : m_config(std::move(config)), m_client(std::move(client))
{
}

std::string CrossPromoStorage::CacheFile()
{
    // CACHE_PATH begins with a slash, so it is appended to the folder as it stands.
    return engine::Application::PersistentDataPath() + CACHE_PATH;
}

engine::Task<std::optional<engine::JsonValue>> CrossPromoStorage::FetchJson()
{
    engine::CompletionSource<std::optional<engine::JsonValue>> done;
    engine::Task<std::optional<engine::JsonValue>> task = done.GetTask();
    const std::string url = m_config->ConfigurationUrl();
    engine::Console::Log("Fetching crosspromo config from " + url);
    // Keeps the storage alive until the response arrives, since Finish runs on it.
    auto self = shared_from_this();
    m_client.Get(url).ContinueWith(
        [self, done](const engine::HttpResponse& response) mutable
        {
            // Stays empty in each failing branch, which sends Finish to the cached copy. The task
            // therefore completes with none only when the cache fails too.
            std::string text;
            if (!response.received)
                engine::Console::Log("Crosspromo config request failed: " + response.error);
            else if (response.status != 200)
                engine::Console::Log("Crosspromo config request failed: " + response.description);
            else if (response.body.empty())
                engine::Console::LogError("JsonString is empty. Http status: " + response.description);
            else
                text = response.body;
            done.TrySetResult(self->Finish(text));
        });
    return task;
}

// Tries the network text first, then the file. Text that doesn't parse is logged and treated like
// no answer, leaving the file untouched.
std::optional<engine::JsonValue> CrossPromoStorage::Finish(const std::string& networkText) const
{
    const std::string file = CacheFile();
    if (!networkText.empty())
    {
        std::string error;
        if (std::optional<RemoteConfigModel> model = RemoteConfigModel::FromJson(networkText, &error))
        {
            // Only an answer that reads as the configuration replaces the last good copy.
            std::string folderError;
            // Cuts the path at its last slash, so a path ending in "/cache/crosspromo.cfg" gives
            // the folder ending in "/cache".
            const std::string folder = file.substr(0, file.find_last_of('/'));
            // The file is written only once the folder exists. A failure of either step is just
            // logged, and the fresh features are still returned below.
            if (!engine::FileSystem::CreateDirectories(folder, &folderError) ||
                !engine::FileSystem::WriteTextFileAtomic(file, networkText, &folderError))
                engine::Console::Log("Crosspromo config could not be cached: " + folderError);
            return std::move(model->features);
        }
        engine::Console::Log("Crosspromo config could not be parsed: " + error);
    }
    std::string cached;
    // No file is the normal state before the first good answer, so this case is not logged, unlike
    // an unreadable or unparsable one.
    if (!engine::FileSystem::Exists(file))
        return std::nullopt;
    if (!engine::FileSystem::ReadTextFile(file, cached))
    {
        engine::Console::Log("Crosspromo config cache could not be read: " + file);
        return std::nullopt;
    }
    if (cached.empty())
        return std::nullopt;
    std::string error;
    std::optional<RemoteConfigModel> model = RemoteConfigModel::FromJson(cached, &error);
    if (!model)
    {
        engine::Console::Log("Crosspromo config could not be parsed: " + error);
        return std::nullopt;
    }
    return std::move(model->features);
}

} // namespace Tobrin::CrossPromo::Data
