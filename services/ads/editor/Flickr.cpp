/*
 * Downloads a picture over the network, keeps it in a temporary file and hands it out as a
 * texture. Download starts a coroutine that writes the file, stores its path in the preferences
 * and drops the cached texture, so the next Current call reads the new picture. The address and
 * the texture live in one state object that is built on first use.
 */
#include "services/ads/editor/Flickr.h"

#include "core/native/FileUtils.h"
#include "core/threading/Executor.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/net/WebRequest.h"
#include "engine/object/Ref.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Routine.h"

#include <memory>

namespace
{

constexpr const char* DefaultUrl = "https://picsum.photos/720/1080";

struct State
{
    std::string url = DefaultUrl;
    engine::Ref<engine::Texture2D> texture;
};

State& S()
{
    static State state;
    return state;
}

void ForgetTexture()
{
    if (engine::Texture2D* t = S().texture.Get())
        engine::Object::Destroy(t);
    S().texture = engine::Ref<engine::Texture2D>();
}

// Takes the address by value: the coroutine keeps its own copy across the frames it waits,
// whatever SetURL does meanwhile.
engine::Routine IEDownload(std::string url)
{
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(url));
    request->Send();
    while (!request->IsDone())
        co_await engine::WaitForNextFrame();
    if (request->Result() != engine::WebRequestResult::Success)
    {
        engine::Console::LogError(engine::Format("Error download {0}", request->Error()));
        co_return;
    }
    const std::string path = FileUtils::GetTemporaryPath(Flickr::ImageFileName);
    std::string error;
    if (!engine::FileSystem::WriteFileAtomic(path, request->Bytes(), &error))
    {
        engine::Console::LogError(engine::Format("Error download {0}", error));
        co_return;
    }
    engine::Console::Log(engine::Format("Save image to {0}", path));
    // Reached only after the whole file was written, so a failed download leaves the earlier path
    // and texture in use.
    engine::Preferences::SetString(Flickr::RecentKey, path);
    // Each download writes to the same file name, so a cached texture would go on showing the old
    // picture.
    ForgetTexture();
}

} // namespace

const std::string& Flickr::URL()
{
    return S().url;
}

void Flickr::SetURL(std::string url)
{
    S().url = std::move(url);
}

std::string Flickr::LastDownloadFile()
{
    return engine::Preferences::GetString(RecentKey, "");
}

engine::Texture2D* Flickr::Current()
{
    if (!S().texture.Get())
    {
        const std::string path = LastDownloadFile();
        // Without a stored path the slot stays empty, and the next call looks again.
        if (!path.empty())
            S().texture = engine::Ref<engine::Texture2D>(FileUtils::FileToTexture(path));
    }
    return S().texture.Get();
}

void Flickr::Download(const std::string& tags)
{
    (void)tags;
    Executor* executor = Executor::Instance();
    if (!executor)
    {
        engine::Console::LogError("Error download no executor");
        return;
    }
    executor->StartRoutine(IEDownload(URL()));
}

void Flickr::ResetForTests()
{
    ForgetTexture();
    S().url = DefaultUrl;
}
