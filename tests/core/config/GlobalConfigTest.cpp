/*
 * Checks the game's configuration asset and the key table as loaded from the content folder,
 * together with the defaults a configuration has when built in code. Tests that read shipped
 * values go through Instance, which loads the asset by name and then keeps returning the same
 * object. The rest covers the logic around those values: score bands, the rating dialog, texts
 * built from a link or a translation, and the seam through which other code reaches the
 * configuration.
 */
#include "core/config/GlobalConfig.h"
#include "core/config/Keys.h"
#include "core/locator/Global.h"
#include "core/locator/SceneServicesTestSupport.h"
#include "core/state/GameData.h"
#include "engine/content/Resources.h"
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using scenetest::SceneServicesTest;

// Adds nothing of its own; the base fixture supplies the `world` and `bridge` used below.
class GlobalConfigTest : public SceneServicesTest
{
};

TEST_F(GlobalConfigTest, LoadedOnceByItsName)
{
    GlobalConfig* first = GlobalConfig::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GlobalConfig::Instance(), first);
    EXPECT_EQ(first->ResourceName(), "GlobalConfig");
    // Equal pointers alone would not reveal a spare copy, so the loaded objects are counted too.
    EXPECT_EQ(engine::Resources::FindObjectsOfTypeAll<GlobalConfig>().size(), 1u);
}

TEST_F(GlobalConfigTest, ShippedValuesMakeTheSchedulesRun)
{
    const GlobalConfig& config = *GlobalConfig::Instance();
    // These values are checked for being positive and not for exact numbers, so they can be tuned
    // in the content without changing the test. The advertising values and rate levels below are
    // fixed exactly.
    EXPECT_GT(config.areaHammer, 0.f);
    EXPECT_GT(config.areaSandPaper, 0.f);
    EXPECT_GT(config.areaPaint, 0.f);
    EXPECT_GT(config.chestConfig.levelStep, 0);
    EXPECT_GT(config.chestRoomConfig.stepShowLevel, 0);
    EXPECT_FALSE(config.chestRoomConfig.factors.empty());
    ASSERT_NE(config.adsConfig.Get(), nullptr);
    EXPECT_EQ(config.adsConfig->ShowBonusPopupAfterLevel(), 2);
    EXPECT_EQ(config.adsConfig->InterTimeoutAfterInter(), 20.f);
    EXPECT_EQ(config.rateLevels, (std::vector<int>{3, 10, 30}));

    // The bands run from worst to best without gaps and cover every score from 0 to 1.
    ASSERT_FALSE(config.resultMarks.empty());
    // Each band must start exactly where the one before it ends. Contain leaves out the lower
    // bound and takes in the upper, so a score on a shared edge belongs to one band and not to
    // two.
    for (size_t i = 1; i < config.resultMarks.size(); ++i)
        EXPECT_EQ(config.resultMarks[i].percentMin, config.resultMarks[i - 1].percentMax) << i;
    // Because the lower bound is excluded, this holds only if the worst band starts below 0. A
    // percentMin of exactly 0 would leave a score of 0 without a band.
    EXPECT_TRUE(config.MarkBad().Contain(0.f));
    EXPECT_TRUE(config.MarkBest().Contain(1.f));
    EXPECT_EQ(&config.MarkBad(), &config.resultMarks.front());
    EXPECT_EQ(&config.MarkBest(), &config.resultMarks.back());
}

TEST_F(GlobalConfigTest, DefaultsOfANewAsset)
{
    // Built directly and not loaded, so these are the values of the class itself and the content
    // has no say in them.
    const GlobalConfig config;
    EXPECT_EQ(config.TapticRate, 0.5);
    EXPECT_EQ(config.shareMessage, "SHARE PLZ!");
    EXPECT_EQ(config.notEnoughDiamond, "Not enough diamond");
    EXPECT_EQ(config.rateTitle, "Enjoy The Game?");
    EXPECT_EQ(config.rateMessage, "Please take a moment to rate it on the Play Store");
    EXPECT_EQ(config.rateButtonOk, "OK");
    EXPECT_EQ(config.rateButtonLater, "Later");
    EXPECT_FALSE(config.IsGodMode());
    EXPECT_EQ(config.chestConfig.replayCoins, 1);
    EXPECT_EQ(config.chestConfig.replayCoinsChance, 25);
    EXPECT_EQ(config.chestRoomConfig.replays, 1);
    EXPECT_EQ(config.chestRoomConfig.replayGiftChance, 25);
}

TEST_F(GlobalConfigTest, MissingResourceLeavesInstanceNull)
{
    // The root is changed before this test first asks for the instance, so that the load itself
    // meets the missing folder.
    engine::Content::SetRoot(std::string(CRAFTBALL_CONTENT_DIR) + "/no-such-folder");
    EXPECT_EQ(GlobalConfig::Instance(), nullptr);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "GlobalConfig"));
}

TEST_F(GlobalConfigTest, StartupSeamLoadsAndThrottlesThroughTheAsset)
{
    // The hooks have to be installed first, since the seam's calls below reach the configuration
    // through them.
    GlobalConfig::InstallStartupHooks();
    GlobalConfigSeam::Load();
    EXPECT_EQ(engine::Resources::FindObjectsOfTypeAll<GlobalConfig>().size(), 1u);
    GlobalConfigSeam::SetTapticRate(0.25f);
    // The seam and the asset are checked in both directions: a write through the seam shows on the
    // asset, and a write to the asset shows through the seam. 0.25 and 1.5 are exact in binary, so
    // comparing float with double is precise here.
    EXPECT_EQ(GlobalConfig::Instance()->TapticRate, 0.25);
    GlobalConfig::Instance()->TapticRate = 1.5;
    EXPECT_EQ(GlobalConfigSeam::TapticRate(), 1.5f);
}

struct ContainCase
{
    float percent;
    bool contained;
};

TEST(ResultMarkTest, ContainExcludesTheLowerBoundAndIncludesTheUpper)
{
    ResultMark mark;
    mark.percentMin = 0.5f;
    mark.percentMax = 0.8f;
    // The values next to the bounds matter most: 0.5 is outside but 0.50001 inside, and 0.8 is
    // inside but 0.80001 outside.
    const std::vector<ContainCase> cases = {{0.5f, false},     {0.50001f, true}, {0.65f, true}, {0.8f, true},
                                            {0.80001f, false}, {0.f, false},     {1.f, false}};
    for (const ContainCase& c : cases)
        EXPECT_EQ(mark.Contain(c.percent), c.contained) << c.percent;
}

TEST_F(GlobalConfigTest, MarkLookupOverTheShippedBands)
{
    const std::vector<ResultMark>& marks = GlobalConfig::Instance()->resultMarks;
    struct LookupCase
    {
        float percent;
        const char* key; // null: no band
    };
    // A score of 0.5 is still "bad" while 0.51 is already "good", as the excluded lower bound
    // demands. Scores beyond either end, here -2 and 1.05, are not clamped to the nearest band but
    // give null.
    const std::vector<LookupCase> cases = {
        {-2.f, nullptr},  {0.f, "bad"},    {0.5f, "bad"},      {0.51f, "good"},  {0.8f, "good"},
        {0.85f, "great"}, {0.9f, "great"}, {0.95f, "perfect"}, {1.f, "perfect"}, {1.05f, nullptr}};
    for (const LookupCase& c : cases)
    {
        const ResultMark* mark = GameData::GetResultMarkFromPercent(marks, c.percent);
        if (c.key)
        {
            ASSERT_NE(mark, nullptr) << c.percent;
            EXPECT_EQ(mark->key, c.key) << c.percent;
        }
        else
        {
            EXPECT_EQ(mark, nullptr) << c.percent;
        }
    }
}

TEST_F(GlobalConfigTest, RateDialogShowsOncePerRateLevel)
{
    GlobalConfig& config = *GlobalConfig::Instance();
    EXPECT_FALSE(config.ShouldShowRate(4));
    EXPECT_TRUE(config.ShouldShowRate(10));
    // Shows the dialog and records level 10 as done, which is why the next question about 10 is
    // answered with false.
    config.CheckShowRate(10);
    EXPECT_FALSE(config.ShouldShowRate(10));
    EXPECT_TRUE(GlobalConfig::HasRated(10));
    // The record is kept per level, so level 3 is still due although 10 has been shown.
    EXPECT_TRUE(config.ShouldShowRate(3));
    config.CheckShowRate(10);
    // Neither repeat may add an alert: 10 is already recorded, and 4 is not among the rate levels
    // 3, 10 and 30.
    config.CheckShowRate(4);
    std::vector<std::string> alerts;
    for (const std::string& call : bridge->CallTexts())
        if (call.find("Alert") != std::string::npos)
            alerts.push_back(call);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Enjoy The Game?"), std::string::npos);
}

TEST_F(GlobalConfigTest, TextsThroughLinkAndTranslation)
{
    GlobalConfig& config = *GlobalConfig::Instance();
    config.shareMessage = "Try it: {0}";
    EXPECT_EQ(config.ShareMessage(), "Try it: " + Global::AppStoreLink());
    EXPECT_EQ(Global::AppStoreLink(),
              std::string("https://play.google.com/store/apps/details?id=") + Global::AppID);

    std::vector<std::string> asked;
    GlobalConfig::SetTranslator(
        [&](std::string_view key, bool rtl)
        {
            asked.push_back(std::string(key) + (rtl ? "+rtl" : ""));
            return "T(" + std::string(key) + ")";
        });
    EXPECT_EQ(config.noAdsTitle(), "T(whoops)");
    EXPECT_EQ(config.noAdsMessage(), "T(no_ads_message)");
    // The title is requested with the right-to-left flag and the message without it, so the two
    // calls must not be made alike.
    EXPECT_EQ(asked, (std::vector<std::string>{"whoops+rtl", "no_ads_message"}));
}

TEST_F(GlobalConfigTest, KeysTableLoadedByName)
{
    Keys* keys = Keys::Instance();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->ResourceName(), "Localization/Keys");
    EXPECT_TRUE(keys->Contains("whoops"));
    // The lookup is case-sensitive.
    EXPECT_FALSE(keys->Contains("Whoops"));
    // A table built in code starts empty, so the entries found above came from the content.
    EXPECT_TRUE(Keys().All().empty());
    // Loaded again once the kept one is gone.
    engine::Resources::UnloadAll();
    // Fetched anew because `keys` must not be used after the unload.
    Keys* again = Keys::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Contains("no_ads_message"));
}

TEST_F(GlobalConfigTest, EveryTypeNamedInTheContentIsRegistered)
{
    // Other unregistered types are let through; the test insists on these three alone.
    for (const std::string& type : engine::Content::UnregisteredTypesIn(CRAFTBALL_CONTENT_DIR))
        EXPECT_TRUE(type != "GlobalConfig" && type != "AdsConfig" && type != "Keys") << type;
}
} // namespace
