/*
 * Checks where the cross-promotion configuration comes from: the network first, then the copy kept
 * from the last good answer, and otherwise nothing. Fetch runs one complete request and hands back
 * the features object, while Cached reads the kept file directly. Since a new storage is made for
 * each fetch, that file is the only thing carried from one fetch to the next within a test.
 */
#include "services/cross_promo/CrossPromoStorage.h"
#include "engine/platform/FileSystem.h"

#include "services/cross_promo/CrossPromoTestSupport.h"

#include <memory>
#include <optional>
#include <string>

using Tobrin::CrossPromo::Data::CrossPromoStorage;

namespace
{
class CrossPromoStorageTest : public crosspromotest::CrossPromoFixture
{
  protected:
    std::optional<engine::JsonValue> Fetch()
    {
        // A new storage object rules out that an answer held in memory is mistaken for one read
        // from the cache file.
        auto storage = std::make_shared<CrossPromoStorage>(Config(), Client());
        auto task = storage->FetchJson();
        EXPECT_TRUE(crosspromotest::StepUntil(world, [&] { return task.IsCompleted(); }));
        // The result is read only from a finished task. After a timeout the failure is already
        // recorded and the caller gets an empty value.
        return task.IsCompleted() ? task.Result() : std::nullopt;
    }
    static std::string Cached()
    {
        std::string text;
        engine::FileSystem::ReadTextFile(CrossPromoStorage::CacheFile(), text);
        return text;
    }
    static std::string FirstKey(const std::optional<engine::JsonValue>& features)
    {
        // The value is the inner features object, so its first key is a feature name. Missing or
        // empty features both give an empty string.
        return features && !features->Members().empty() ? features->Members()[0].first : "";
    }
};

TEST_F(CrossPromoStorageTest, TheNetworkAnswerIsUsedAndKept)
{
    const std::string json = R"({"features": {"crosspromo_menu_android": {"repeat": 1}}})";
    server.Script("/config.json", {200, json});
    const auto features = Fetch();
    EXPECT_EQ(FirstKey(features), "crosspromo_menu_android");
    // The reply is kept exactly as it was received, not written out again from the parsed values.
    EXPECT_EQ(Cached(), json);
    EXPECT_TRUE(
        world.Log().Contains(engine::LogLevel::Info,
                             "Fetching crosspromo config from https://config.example.invalid/config.json"));
}

TEST_F(CrossPromoStorageTest, TheCachedCopyIsUsedWhenTheNetworkGivesNothingUsable)
{
    // The first good answer fills the cache that the rows below have to fall back on.
    server.Script("/config.json", {200, R"({"features": {"from_cache": 1}})"});
    ASSERT_EQ(FirstKey(Fetch()), "from_cache");
    struct Row
    {
        const char* name;
        testsupport::LoopbackServer::Reply reply;
        const char* line;
    };
    // The 500 reply has a body that would parse, so there the status alone must cause the refusal.
    // The last row is valid JSON but its features value is a string, which is treated like text
    // that cannot be parsed.
    const Row rows[] = {
        {"serverError", {500, "{}"}, "Crosspromo config request failed: Internal Server Error"},
        {"emptyBody", {200, ""}, "JsonString is empty. Http status: OK"},
        {"garbage", {200, "<html>maintenance</html>"}, "Crosspromo config could not be parsed:"},
        {"featuresNotAnObject", {200, R"({"features": "soon"})"}, "Crosspromo config could not be parsed:"},
    };
    for (const Row& row : rows)
    {
        // Scripting the same path again replaces the previous reply, so the rows can run one after
        // another.
        server.Script("/config.json", row.reply);
        EXPECT_EQ(FirstKey(Fetch()), "from_cache") << row.name;
        EXPECT_TRUE(world.Log().Contains(row.line)) << row.name;
        EXPECT_EQ(Cached(), R"({"features": {"from_cache": 1}})")
            << row.name << ": a bad answer is never cached";
    }
}

TEST_F(CrossPromoStorageTest, NoNetworkAndNoCacheGiveNothing)
{
    // The loopback server answers 404 to the unscripted path; a refused port answers nothing at all.
    EXPECT_FALSE(Fetch().has_value());
    auto storage = std::make_shared<CrossPromoStorage>(Config(), engine::HttpClient());
    // Config builds a new object on each call, so changing this address does not affect other
    // storages.
    auto config = Config();
    config->url = "http://127.0.0.1:1/config.json";
    // Without a client argument there is no base address, and the request goes to the refused port
    // instead of the loopback server.
    auto offline = std::make_shared<CrossPromoStorage>(config);
    auto task = offline->FetchJson();
    ASSERT_TRUE(crosspromotest::StepUntil(world, [&] { return task.IsCompleted(); }));
    EXPECT_FALSE(task.Result().has_value());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "Crosspromo config request failed:"));
    // Being offline is an expected state here. It is logged as information and does not surface as
    // an exception.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Exception), 0u);
}
} // namespace
