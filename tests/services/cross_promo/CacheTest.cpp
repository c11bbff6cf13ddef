/*
 * Checks how banner videos are kept on disk between starts. The storage turns an address and its
 * ETag into a file name and back, and the controller uses those names to decide what to download,
 * revalidate, replace or delete. A start hands the wanted banners to InitAsync, whose downloads
 * run in the background as the world is stepped, and listeners hear about results through
 * OnCacheUpdated. The fixture collects these notices in the updates list, and the loopback
 * server's request list shows what really went over the wire.
 */
#include "engine/platform/FileSystem.h"
#include "engine/time/Time.h"
#include "services/cross_promo/CacheNameConverter.h"
#include "services/cross_promo/CrossPromoCacheController.h"
#include "services/cross_promo/CrossPromoCacheStorage.h"

#include "services/cross_promo/CrossPromoTestSupport.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Tobrin::CrossPromo::Cache;
using Tobrin::CrossPromo::Data::CrossPromoData;

namespace
{
// Fills in only the two fields these tests vary: the address names the file and the weight decides
// its place in the queue.
CrossPromoData Banner(const std::string& url, float weight)
{
    CrossPromoData data;
    data.BannerUrl = url;
    data.Weight = weight;
    return data;
}

// Gives the tests a controller wired to the loopback server, plus views of its effects from three
// sides: requests received, files on disk and notices raised.
class CacheTest : public crosspromotest::CrossPromoFixture
{
  protected:
    std::shared_ptr<CrossPromoCacheController> Controller()
    {
        // The client's base address sends requests to the loopback server whatever host the banner
        // address names, so only the path matters for scripting. The cache itself still uses the
        // full address.
        auto controller =
            std::make_shared<CrossPromoCacheController>([] { return CrossPromoCacheStorage(); }, Client());
        // The handler writes to the fixture's list, so the order of updates is the order in which
        // results were announced.
        controller->OnCacheUpdated.Add([this](const std::string& address) { updates.push_back(address); });
        return controller;
    }
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests())
            paths.push_back(request.path);
        return paths;
    }
    static std::vector<std::string> Files()
    {
        std::vector<std::string> names;
        // With an error code a missing folder yields an empty list instead of an exception.
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(CrossPromoCacheStorage().Folder(), error))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to give a stable
        // result.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> updates;
};

TEST(CacheNamesTest, FileNamesAreEncodedAddressAndETagWithThePathsExtension)
{
    struct Row
    {
        const char* address;
        const char* extension;
    };
    // The extension comes from the last path segment, after the query and fragment are cut off:
    // "clip.webm?token=a.b" gives ".webm" and not ".b". Dots in the host or in a folder such as
    // v2.1 do not count, and neither does a leading dot.
    const Row rows[] = {{"https://cdn.example/clip.mp4", ".mp4"},
                        {"https://cdn.example/clip", ""},
                        {"https://cdn.example/v2.1/clip", ""},
                        {"https://cdn.example/.hidden", ""},
                        {"https://cdn.example/clip.webm?token=a.b", ".webm"},
                        {"https://cdn.example.com", ""},
                        {"https://cdn.example/clip.mp4#t=1.5", ".mp4"}};
    for (const Row& row : rows)
        EXPECT_EQ(CrossPromoCacheStorage::Extension(row.address), row.extension) << row.address;

    const CacheNameConverter names;
    // Ordinary Base64 would write "I/Yw==" here, and a slash would split the file name into a
    // folder and a file.
    EXPECT_EQ(names.Encode("https://a/b?c"), "aHR0cHM6Ly9hL2I-Yw==") << "\"/\" is written \"-\"";
    EXPECT_EQ(names.Decode("aHR0cHM6Ly9hL2I-Yw=="), "https://a/b?c");
    // Undecodable text gives an empty result rather than an exception, so foreign files in the
    // folder can be passed over.
    EXPECT_FALSE(names.Decode("not base64!").has_value());

    const CrossPromoCacheStorage storage;
    // The file name carries both the address and the ETag, so reading the name back is enough to
    // rebuild the whole entity.
    const auto path = storage.GetCachedPath("https://cdn.example/clip.mp4", "v1");
    ASSERT_TRUE(path);
    const auto entity = storage.GetCacheEntityFromPath(*path);
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->entityId, "https://cdn.example/clip.mp4");
    EXPECT_EQ(entity->eTag, "v1");
    EXPECT_EQ(entity->filePath, *path);
    // A name without the separator between the two encoded parts is not a cache entry, and neither
    // is one of the form ".download-1".
    EXPECT_FALSE(storage.GetCacheEntityFromPath("/x/noseparator.mp4"));
    EXPECT_FALSE(storage.GetCacheEntityFromPath("/x/.download-1"));
}

TEST(CacheNamesTest, HostileETagsNeverLeaveTheFolder)
{
    const CrossPromoCacheStorage storage;
    const std::string folder = storage.Folder();
    // The ETag is text chosen by the server, so it may hold path parts, be far too long or contain
    // a zero byte. The explicit length of 8 keeps that byte and what follows it, which a plain
    // literal would drop.
    const std::vector<std::string> eTags = {"../../../etc/passwd", "/absolute", "a/../../b",
                                            std::string(600, 'x'), "..",        std::string("nul\0byte", 8)};
    for (const std::string& eTag : eTags)
    {
        const auto path = storage.GetCachedPath("https://cdn.example/clip.mp4", eTag);
        ASSERT_TRUE(path);
        // The parent has to equal the folder exactly. A single separator left in the name would
        // already move the file one level down.
        EXPECT_EQ(std::filesystem::path(*path).parent_path().string(), folder) << eTag;
        // The extra 4 is the length of ".mp4".
        EXPECT_LE(std::filesystem::path(*path).filename().string().size(),
                  CrossPromoCacheStorage::MaxFileName + 4);
        // The same input must give the same name again, or a later lookup would miss the stored
        // file.
        EXPECT_EQ(*path, *storage.GetCachedPath("https://cdn.example/clip.mp4", eTag)) << "a stable name";
    }
    // An over-long address gets a stable shortened name too.
    const std::string longAddress = "https://cdn.example/" + std::string(400, 'a') + ".mp4";
    // The address has 424 characters, which plain Base64 would turn into 568, so the name has to
    // be shortened while keeping its extension.
    const auto shortened = storage.GetCachedPath(longAddress, "v1");
    ASSERT_TRUE(shortened);
    EXPECT_EQ(std::filesystem::path(*shortened).extension(), ".mp4");
    EXPECT_LE(std::filesystem::path(*shortened).filename().string().size(),
              CrossPromoCacheStorage::MaxFileName);
}

TEST_F(CacheTest, WarmUpDownloadsOneAtATimeHeaviestFirstAtLeastTenSecondsApart)
{
    const std::string clip = crosspromotest::ClipBytes(200, 30, 30);
    for (const char* path : {"/a.mp4", "/b.mp4", "/c.mp4"})
        ServeClip(path, clip);
    auto controller = Controller();
    // The weights 5, 3 and 1 set the order c, b, a. The address of c is listed twice, the second
    // time with weight 0, and must still be downloaded only once.
    controller->InitAsync(CrossPromoCachePrimer(std::vector<CrossPromoData>{
        Banner("https://cdn.example.invalid/a.mp4", 1), Banner("https://cdn.example.invalid/c.mp4", 5),
        Banner("https://cdn.example.invalid/b.mp4", 3), Banner("https://cdn.example.invalid/c.mp4", 0)}));
    // A second start with nothing to fetch must not disturb the queue of the first. The three
    // downloads are still expected below.
    controller->InitAsync(CrossPromoCachePrimer(std::vector<CrossPromoData>{}));
    // The server sees a request a little later in real time; a millisecond per frame keeps that lag
    // within a few frames of the virtual clock.
    std::vector<double> started;
    // This bound is real time and only stops a stuck transfer. The spacing under test is measured
    // in the world's virtual time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (updates.size() < 3 && std::chrono::steady_clock::now() < until)
    {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Notes the virtual time of the frame in which a request was first seen, so started[i]
        // belongs to the server's request number i.
        while (started.size() < server.Requests().size())
            started.push_back(engine::Time::UnscaledTimeAsDouble());
    }
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/c.mp4", "/b.mp4", "/a.mp4"}));
    ASSERT_EQ(started.size(), 3u);
    // A request is noticed slightly after it was sent. If the first is seen late and the second
    // promptly, the measured gap shrinks below 10, hence the allowance of 0.2.
    EXPECT_GE(started[1] - started[0], 10.0 - 0.2);
    EXPECT_GE(started[2] - started[1], 10.0 - 0.2);
    EXPECT_LT(started[1] - started[0], 10.5) << "the spacing is unscaled virtual time, not a wait for more";
    // Notices arrive in download order, which shows that a transfer was finished and stored before
    // the next one was announced.
    EXPECT_EQ(updates, (std::vector<std::string>{"https://cdn.example.invalid/c.mp4",
                                                 "https://cdn.example.invalid/b.mp4",
                                                 "https://cdn.example.invalid/a.mp4"}));
    for (const char* address : {"https://cdn.example.invalid/a.mp4", "https://cdn.example.invalid/b.mp4"})
    {
        const auto path = controller->GetFromCache(address);
        ASSERT_TRUE(path) << address;
        std::string bytes;
        // The file content is compared byte for byte with the clip, so a cut or altered download
        // would show.
        ASSERT_TRUE(engine::FileSystem::ReadTextFile(*path, bytes));
        EXPECT_EQ(bytes, clip);
    }
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info,
                                     "Downloading banner content [https://cdn.example.invalid/c.mp4]."));
    EXPECT_EQ(Files().size(), 3u) << "no partial download left behind";
}

TEST_F(CacheTest, AStartRevalidatesKeepsDeletesAndReplaces)
{
    const std::string oldClip = crosspromotest::ClipBytes(10, 10, 200);
    const CrossPromoCacheStorage storage;
    // Init runs on a temporary copy because storage is const. It comes before the files are
    // planted below.
    CrossPromoCacheStorage(storage).Init();
    // Plants a file as an earlier start would have left it. The ETag exists only in the file name,
    // which is where the controller has to find it again.
    const auto write = [&](const std::string& address, const std::string& eTag)
    {
        const auto path = storage.GetCachedPath(address, eTag);
        EXPECT_TRUE(engine::FileSystem::WriteTextFileAtomic(*path, oldClip));
        return *path;
    };
    // Four files for four outcomes: one is confirmed, one replaced, one no longer wanted and one
    // whose check fails.
    const std::string kept = write("https://cdn.example.invalid/kept.mp4", "k1");
    const std::string changed = write("https://cdn.example.invalid/changed.mp4", "c1");
    const std::string obsolete = write("https://cdn.example.invalid/gone.mp4", "g1");
    const std::string failing = write("https://cdn.example.invalid/fail.mp4", "f1");

    // A 304 confirms the cached copy, a 200 with a new ETag replaces it, and a 404 counts as a
    // failed check. The 302 serves the last part of the test. The unwanted file has no reply
    // because it should not be requested.
    server.Script("/kept.mp4", {304, ""});
    ServeClip("/changed.mp4", "new bytes", "\"c2\"");
    server.Script("/fail.mp4", {404, "no"});
    server.Script("/moved.mp4", {302, "", "text/plain"});

    auto controller = Controller();
    controller->InitAsync(CrossPromoCachePrimer(
        std::vector<CrossPromoData>{Banner("https://cdn.example.invalid/kept.mp4", 1),
                                    Banner("https://cdn.example.invalid/changed.mp4", 1),
                                    Banner("https://cdn.example.invalid/fail.mp4", 1)}));
    // Checked before a single frame is stepped, so the deletion has to happen inside InitAsync
    // itself.
    EXPECT_FALSE(engine::FileSystem::Exists(obsolete)) << "no banner uses it any more";
    ASSERT_TRUE(crosspromotest::StepUntil(
        world, [&] { return server.Requests().size() == 3; }, 60));
    // The server has all three requests; their answers reach the game when the transfers end, which
    // no number of frames promises.
    ASSERT_TRUE(crosspromotest::StepUntil(
        world,
        [&]
        {
            return world.Log().Contains(engine::LogLevel::Info, "hasn't been modified.") &&
                   !updates.empty() &&
                   world.Log().Contains(engine::LogLevel::Error, "Error while downloading banner content");
        },
        60));
    // One more second of frames gives a stray extra notice or deletion time to show up before the
    // results are checked.
    world.StepSeconds(1.f);

    const auto requests = server.Requests();
    for (const auto& request : requests)
    {
        if (request.path == "/kept.mp4")
        {
            // The name on disk holds k1 without quotes, while the header needs the quoted form, so
            // the quotes are put back for the request.
            EXPECT_EQ(request.Header("If-None-Match"), "\"k1\"");
        }
        if (request.path == "/changed.mp4")
        {
            EXPECT_EQ(request.Header("If-None-Match"), "\"c1\"");
        }
    }
    EXPECT_TRUE(engine::FileSystem::Exists(kept));
    EXPECT_EQ(controller->GetFromCache("https://cdn.example.invalid/kept.mp4"), kept);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Info,
                             "Banner content [https://cdn.example.invalid/kept.mp4] hasn't been modified."));

    EXPECT_FALSE(engine::FileSystem::Exists(changed)) << "the old ETag's file is deleted";
    const auto replaced = controller->GetFromCache("https://cdn.example.invalid/changed.mp4");
    ASSERT_TRUE(replaced);
    // The new file is named after c2, the ETag of the reply, and no longer after the one that was
    // sent.
    EXPECT_EQ(*replaced, *storage.GetCachedPath("https://cdn.example.invalid/changed.mp4", "c2"));
    std::string bytes;
    engine::FileSystem::ReadTextFile(*replaced, bytes);
    EXPECT_EQ(bytes, "new bytes");

    EXPECT_TRUE(engine::FileSystem::Exists(failing)) << "a failed revalidation keeps the file";
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error,
                                     "Error while downloading banner content: [NotFound] Not Found."));
    // The confirmed and the failed file raise no notice, since their content on disk did not
    // change.
    EXPECT_EQ(updates, (std::vector<std::string>{"https://cdn.example.invalid/changed.mp4"}))
        << "only a stored download raises the update notice";

    // An address no start knew downloads on first ask; an unsupported status is a warning.
    EXPECT_FALSE(controller->GetFromCache("https://cdn.example.invalid/moved.mp4").has_value());
    // The second ask comes before a frame has passed, while the first download is still pending.
    // It must get the same empty answer and start nothing new.
    EXPECT_FALSE(controller->GetFromCache("https://cdn.example.invalid/moved.mp4").has_value());
    ASSERT_TRUE(crosspromotest::StepUntil(
        world, [&] { return world.Log().Contains(engine::LogLevel::Warning, "Unsupported status"); }));
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning,
                                     "Unsupported status while downloading banner content: Found."));
    // Counted over the whole request list, because the earlier revalidations are in it as well.
    size_t moved = 0;
    for (const auto& request : server.Requests())
        moved += request.path == "/moved.mp4";
    EXPECT_EQ(moved, 1u) << "the placeholder keeps a second ask from downloading again";
}

TEST_F(CacheTest, NoAnswerIsLoggedAndStillNotified)
{
    // No client is passed, so there is no base address to redirect the request. It really goes to
    // port 1 of the local machine, where the connection is refused.
    auto controller = std::make_shared<CrossPromoCacheController>([] { return CrossPromoCacheStorage(); });
    controller->OnCacheUpdated.Add([this](const std::string& address) { updates.push_back(address); });
    EXPECT_FALSE(controller->GetFromCache("http://127.0.0.1:1/clip.mp4").has_value());
    ASSERT_TRUE(crosspromotest::StepUntil(world, [&] { return !updates.empty(); }));
    // A transfer that breaks off without a reply still raises the notice although nothing was
    // stored, unlike the 404 above. Listeners therefore cannot take a notice as proof that a file
    // exists.
    EXPECT_EQ(updates, (std::vector<std::string>{"http://127.0.0.1:1/clip.mp4"}));
    // The failure is logged as an exception, and only once for the single attempt.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Exception), 1u);
    // Asking again after the notice still finds no file.
    EXPECT_FALSE(controller->GetFromCache("http://127.0.0.1:1/clip.mp4").has_value());
}
} // namespace
