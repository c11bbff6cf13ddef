/*
 * Runs the cross-promotion processor on feature JSON and checks the promotion lists it returns.
 * The fixture's Process wires a geolocation manager and a key selector into a new processor,
 * starts it and steps the test world until the task completes. A country lookup against the
 * scripted server happens only when some key matched, and the country then picks the variant of an
 * entry. A key that is too short costs one feature, while a malformed feature fails the whole run.
 * The server's answer has to be scripted before Process is called.
 */
#include "engine/platform/Application.h"
#include "engine/serialization/JsonCodec.h"
#include "services/cross_promo/CrossPromoFeatureProcessor.h"
#include "services/cross_promo/CrossPromoFeatureSelector.h"
#include "services/cross_promo/GeolocationManager.h"

#include "services/cross_promo/CrossPromoTestSupport.h"

#include <memory>
#include <string>

using namespace Tobrin::CrossPromo::Data;
using crosspromotest::Entry;
using crosspromotest::Feature;
using Dravenstat::Utils::Geolocation::GeolocationManager;

namespace
{
class FeatureProcessorTest : public crosspromotest::CrossPromoFixture
{
  protected:
    // Each call builds its own geolocation manager, so a country learned in one call is not
    // carried into the next. If the task never completes, the expectation fails and an empty
    // result is returned, because Result is read only from a completed task.
    CrossPromoProcessResult Process(const std::string& featuresJson, const std::string& postfix = "")
    {
        auto config = Config(postfix);
        auto processor = std::make_shared<CrossPromoFeatureProcessor>(
            std::make_shared<GeolocationManager>(Client()),
            std::make_shared<CrossPromoFeatureSelector>(config), config);
        // Kept in the fixture rather than in a local, so the parsed value is still alive if the
        // wait gives up while the task is running.
        features = engine::JsonCodec::FromText(featuresJson);
        auto task = processor->Process(features);
        EXPECT_TRUE(crosspromotest::StepUntil(world, [&] { return task.IsCompleted(); }));
        return task.IsCompleted() ? task.Result() : CrossPromoProcessResult{};
    }
    // Counts the lookups that reached the server; each comparison adds 0 or 1.
    size_t GeoRequests() const
    {
        size_t count = 0;
        for (const auto& request : server.Requests())
            count += request.path == "/json/";
        return count;
    }
    engine::JsonValue features;
};

TEST(FeatureSelectorTest, KeysNameFeaturesBetweenPrefixAndPlatformPostfix)
{
    auto config = std::make_shared<Tobrin::CrossPromo::Configuration::CrossPromoConfigValues>();
    config->prefix = "crosspromo";
    const CrossPromoFeatureSelector plain(config);
    EXPECT_TRUE(plain.IsCrossPromo("crosspromo_menu_android"));
    EXPECT_EQ(plain.CrossPromoName("crosspromo_menu_android"), "menu");
    EXPECT_EQ(plain.CrossPromoName("crosspromo_main_menu_android"), "main_menu");
    EXPECT_FALSE(plain.IsCrossPromo("crosspromo_menu_android_beta"));
    EXPECT_FALSE(plain.IsCrossPromo("crosspromo_menu_ios"));
    EXPECT_FALSE(plain.IsCrossPromo("promo_menu_android"));
    // A key without the surrounding parts comes back whole instead of failing.
    EXPECT_EQ(plain.CrossPromoName("crosspromo"), "crosspromo");
    // One underscore would have to serve as both separators: "crosspromo_" and "_android" need 19
    // characters and the key has 18, so no name is left between them.
    EXPECT_THROW(plain.CrossPromoName("crosspromo_android"), std::out_of_range);

    // The extra text goes after the platform, so the expected ending becomes "_android_beta" and
    // the plain key no longer matches.
    config->postfixExtra = "_beta";
    const CrossPromoFeatureSelector beta(config);
    EXPECT_FALSE(beta.IsCrossPromo("crosspromo_menu_android"));
    EXPECT_TRUE(beta.IsCrossPromo("crosspromo_menu_android_beta"));
    EXPECT_EQ(beta.CrossPromoName("crosspromo_menu_android_beta"), "menu");
}

// Both builds' keys carry the same name, "menu", so the package name is what tells which of the
// two was read. The 7 under the ios key is no feature object, and the empty error shows that the
// values of foreign keys are left alone.
TEST_F(FeatureProcessorTest, OnlyThisBuildsKeysAreProcessedAndNamed)
{
    ServeCountry("US");
    const std::string json = "{\"crosspromo_menu_android\": " + Feature({Entry("app.a", 1, "a.mp4")}) +
                             ", \"crosspromo_menu_android_beta\": " + Feature({Entry("app.b", 1, "b.mp4")}) +
                             ", \"crosspromo_menu_ios\": 7, \"ads_timeout\": 20}";
    const auto beta = Process(json, "beta");
    ASSERT_TRUE(beta.error.empty()) << beta.error;
    ASSERT_EQ(beta.lists.size(), 1u);
    EXPECT_EQ(beta.lists[0].first, "menu");
    ASSERT_EQ(beta.lists[0].second.size(), 1u);
    EXPECT_EQ(beta.lists[0].second[0].PackageName, "app.b");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "Looking for crosspromo* features."));
    // Each name is followed by a comma and a space, hence the trailing separator after a single
    // name.
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "CrossPromo Found [menu, ]."));

    const auto plain = Process(json);
    ASSERT_EQ(plain.lists.size(), 1u);
    EXPECT_EQ(plain.lists[0].second[0].PackageName, "app.a");
}

// Three entries go in and two come out, still in JSON order, because the entry with the running
// application's own identifier is dropped. The 3, 4, 2 and 1 given to Feature come back on the
// entry as impression limit, click limit, repeat and minimum level.
TEST_F(FeatureProcessorTest, TheGameNeverPromotesItselfAndTheCountryPicksVariants)
{
    ServeCountry("US");
    const std::string self = engine::Application::Identifier();
    const auto result = Process(
        "{\"crosspromo_menu_android\": " +
        Feature({Entry(self, 5, "self.mp4"), Entry("app.a", 1, "a.mp4", true), Entry("app.b", 2, "b.mp4")}, 3,
                4, 2, 1) +
        "}");
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.lists.size(), 1u);
    const auto& list = result.lists[0].second;
    ASSERT_EQ(list.size(), 2u);
    const CrossPromoData& a = list[0];
    EXPECT_EQ(a.PackageName, "app.a");
    EXPECT_EQ(a.Header, "US app.a");
    EXPECT_EQ(a.Footer, "Free US");
    EXPECT_EQ(a.PlayButton, "GO");
    EXPECT_EQ(a.BannerUrl, "https://cdn.example.invalid/us-a.mp4");
    EXPECT_FLOAT_EQ(a.Weight, 0.5f);
    EXPECT_EQ(a.StoreUrl, "https://store.example/app.a");
    EXPECT_EQ(a.CampaignId, "camp-app.a");
    EXPECT_EQ(a.Ad, "ad-app.a");
    EXPECT_EQ(a.MinLevelNumber, 1);
    EXPECT_EQ(a.ImpressionLimit, 3);
    EXPECT_EQ(a.ClickLimit, 4);
    EXPECT_EQ(a.Repeat, 2);
    EXPECT_EQ(list[1].Header, "Try app.b") << "no US variant: the default one";
}

// Both entries have a US variant, yet a failed lookup is not an error for the processor: it falls
// back to the default texts. The lookup is shared by the features of one run, so its failure does
// not lead to a second request.
TEST_F(FeatureProcessorTest, WithoutAGeolocationAnswerTheDefaultVariantsAreUsed)
{
    server.Script("/json/", {503, "busy"});
    const auto result =
        Process("{\"crosspromo_menu_android\": " + Feature({Entry("app.a", 1, "a.mp4", true)}) +
                ", \"crosspromo_win_android\": " + Feature({Entry("app.c", 1, "c.mp4", true)}) + "}");
    ASSERT_EQ(result.lists.size(), 2u);
    EXPECT_EQ(result.lists[0].second[0].Header, "Try app.a");
    EXPECT_EQ(result.lists[1].second[0].Header, "Try app.c");
    EXPECT_EQ(GeoRequests(), 1u) << "two features, one request";
}

// No answer is scripted here, since the lookup is skipped when no key matches.
TEST_F(FeatureProcessorTest, NoCrossPromotionFeatureAsksNoCountry)
{
    const auto result = Process(R"({"ads_timeout": 3})");
    EXPECT_TRUE(result.lists.empty());
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(GeoRequests(), 0u);
}

// The selector throws for this key, and the processor turns that into a log line and goes on with
// the next feature, leaving the error text empty.
TEST_F(FeatureProcessorTest, ATooShortKeyCostsOnlyItsOwnFeature)
{
    ServeCountry("US");
    const auto result =
        Process("{\"crosspromo_android\": " + Feature({Entry("app.x", 1, "x.mp4")}) +
                ", \"crosspromo_menu_android\": " + Feature({Entry("app.a", 1, "a.mp4")}) + "}");
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_EQ(result.lists.size(), 1u);
    EXPECT_EQ(result.lists[0].first, "menu");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Info, "CrossPromo feature skipped: The feature key "
                                                             "[crosspromo_android] is too short"));
}

TEST_F(FeatureProcessorTest, BadFeaturesFailTheWholeProcessing)
{
    ServeCountry("US");
    // The only weight is tied to country_us and the content list is empty, so there is nothing to
    // fall back on. It fails even though the served country is US.
    const std::string noDefault =
        R"({"banners": [{"package": "p", "weight": [{"segment": "country_us", "value": 1}], "content": []}]})";
    struct Row
    {
        const char* name;
        std::string feature;
    };
    // The last row has an empty banner list, so only the text in "repeat" can be what makes it
    // fail.
    for (const Row& row : {Row{"notAnObject", "[1, 2]"}, Row{"noDefaultVariant", noDefault},
                           Row{"textWhereANumberGoes", R"({"banners": [], "repeat": "twice"})"}})
    {
        const auto result = Process("{\"crosspromo_menu_android\": " + row.feature + "}");
        EXPECT_FALSE(result.error.empty()) << row.name;
        EXPECT_TRUE(result.lists.empty()) << row.name;
    }
}
} // namespace
