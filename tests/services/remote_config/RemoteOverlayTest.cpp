#include "core/config/AdsConfig.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "services/remote_config/ConfigMapper.h"
#include "services/remote_config/FirebaseExtensions.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/remote_config/RemoteConfigExtensions.h"
#include "services/remote_config/RemoteConfigTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Quenda::Core::RemoteConfigs::RemoteConfig;
using Quenda::Core::RemoteConfigs::Extensions::RemoteConfigExtensions;
using remotetest::Outcome;
using Strings = std::vector<std::string>;

namespace
{
// One marked field of each kind the overlay handles differently, and one unmarked field.
class TunedAsset : public RemoteConfig
{
  public:
    static void RegisterFields(engine::TypeBuilder<TunedAsset>& t)
    {
        t.Field("m_enabled", &TunedAsset::m_enabled).Tag("RemoteBoolField", {"enabled"});
        t.Field("m_count", &TunedAsset::m_count).Tag("RemoteIntField", {"count"});
        t.Field("m_plain", &TunedAsset::m_plain);
        t.Field("m_timeout", &TunedAsset::m_timeout).Tag("RemoteFloatField", {"timeout"});
        t.Field("m_title", &TunedAsset::m_title).Tag("RemoteStringField", {"title"});
        t.Field("m_levels", &TunedAsset::m_levels).Tag("RemoteIntListField", {"levels"});
    }

    bool m_enabled = false;
    int m_count = 3;
    int m_plain = 9;
    float m_timeout = 20.f;
    std::string m_title = "default";
    std::vector<int> m_levels = {1, 2};
};

class RemoteOverlayTest : public remotetest::RemoteConfigTest
{
  protected:
    RemoteOverlayTest()
    {
        static const bool registered = []
        {
            engine::TypeRegistry::Register<TunedAsset, RemoteConfig>("TunedAsset");
            return true;
        }();
        (void)registered;
        MakeManager();
    }

    /// The issues the handler collected, as "key|received|applied" (those of one key when given).
    static Strings Issues(const std::string& key = {})
    {
        Strings out;
        for (const AffectedParameter& p : FirebaseEventsHandler::AffectedParameters())
            if (key.empty() || p.ParameterName == key)
                out.push_back(p.ParameterName + "|" + p.ReceivedValue + "|" + p.AppliedValue);
        return out;
    }

    void Fetched(std::map<std::string, std::string> values)
    {
        MakeReady();
        sdks.remoteConfig->AnswerFetch(Outcome::Completed, std::move(values));
    }

    TunedAsset asset;
};

TEST_F(RemoteOverlayTest, TheMarkedFieldsComeInDeclarationOrderWithTheirValuesAsJson)
{
    EXPECT_EQ(RemoteConfigExtensions::GetRemappedData(asset),
              (std::vector<std::pair<std::string, std::string>>{{"enabled", "false"},
                                                                {"count", "3"},
                                                                {"timeout", "20.0"},
                                                                {"title", "\"default\""},
                                                                {"levels", "[1,2]"}}));
    asset.m_timeout = 0.1f;
    asset.m_title = "say \"hi\"";
    EXPECT_EQ(asset.GetConfigJson(),
              "enabled - false \ncount - 3 \ntimeout - 0.1 \ntitle - \"say \\\"hi\\\"\" \nlevels - [1,2] \n");
    asset.SetJsonToConfig("count", " -12 ");
    asset.SetJsonToConfig("count", "twelve");
    EXPECT_EQ(asset.m_count, -12);
}

struct OverlayCase
{
    const char* name;
    const char* key;
    const char* remote; // null: the service has no value
    const char* stored; // null: no stored default
    const char* field;  // the field's value afterwards, as JSON
    const char* storedAfter;
    bool issue;
};

class OverlayTableTest : public RemoteOverlayTest, public ::testing::WithParamInterface<OverlayCase>
{
};

TEST_P(OverlayTableTest, RemoteValueThenStoredDefaultThenTheAuthoredValue)
{
    const OverlayCase& c = GetParam();
    if (c.stored)
        manager->SetDefaultValue(c.key, c.stored);
    std::map<std::string, std::string> values;
    if (c.remote)
        values[c.key] = c.remote;
    Fetched(values);

    ConfigMapper::SetRemappedData(asset);

    std::string field;
    for (const auto& [key, json] : RemoteConfigExtensions::GetRemappedData(asset))
        if (key == c.key)
            field = json;
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(manager->GetDefaultConfig(c.key), c.storedAfter);
    if (c.issue)
        EXPECT_EQ(Issues(c.key),
                  Strings{std::string(c.key) + "|" + (c.remote ? c.remote : "") + "|" + c.storedAfter});
    else
        EXPECT_EQ(Issues(c.key), Strings{});
    // The other marked fields have no remote value: each is reported too.
    EXPECT_EQ(Issues().size(), 4u + (c.issue ? 1u : 0u));
    EXPECT_EQ(asset.m_plain, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OverlayTableTest,
    ::testing::Values(
        OverlayCase{"RemoteFloatIsTakenAndStoredAsItCame", "timeout", "35", nullptr, "35.0", "35", false},
        OverlayCase{"NoRemoteNoStoredKeepsTheAuthoredValue", "timeout", nullptr, nullptr, "20.0", "20.0",
                    true},
        OverlayCase{"NoRemoteTakesTheStoredDefaultInJsonForm", "timeout", nullptr, "35", "35.0", "35.0",
                    true},
        OverlayCase{"BadRemoteTakesTheStoredDefault", "timeout", "fast", "12.5", "12.5", "12.5", true},
        OverlayCase{"BadRemoteAndBadStoredKeepTheAuthoredValue", "timeout", "fast", "slow", "20.0", "20.0",
                    true},
        OverlayCase{"QuotedRemoteTextLosesItsQuotes", "title", "\"Welcome\"", nullptr, "\"Welcome\"",
                    "\"Welcome\"", false},
        OverlayCase{"EmptyRemoteTextFailsForAString", "title", "", nullptr, "\"default\"", "\"default\"",
                    true},
        OverlayCase{"AStoredStringIsReadBackWithoutItsQuotes", "title", nullptr, "\"Stored\"", "\"Stored\"",
                    "\"Stored\"", true},
        OverlayCase{"LowerCaseTrueIsABool", "enabled", "true", nullptr, "true", "true", false},
        OverlayCase{"OneIsNotABool", "enabled", "1", nullptr, "false", "false", true},
        OverlayCase{"AnIntWithBlanks", "count", " 42 ", nullptr, "42", " 42 ", false},
        OverlayCase{"AnIntTooLarge", "count", "2147483648", nullptr, "3", "3", true},
        OverlayCase{"AListOfInts", "levels", "[5, 6, 7]", nullptr, "[5,6,7]", "[5, 6, 7]", false},
        OverlayCase{"NullIsNoList", "levels", "null", nullptr, "[1,2]", "[1,2]", true}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteOverlayTest, AManagerThatIsNotReadyChangesNothingStoresNothingAndReportsNothing)
{
    manager->SetDefaultValue("timeout", "35");
    ConfigMapper::SetRemappedData(asset);
    EXPECT_EQ(asset.m_timeout, 20.f);
    EXPECT_EQ(manager->GetDefaultConfig("timeout"), "35");
    EXPECT_EQ(manager->GetDefaultConfig("count"), "");
    EXPECT_TRUE(Issues().empty());
}

TEST_F(RemoteOverlayTest, TheAdsAssetTakesBothTimeOutsAndTheDefaultsAreStoredAsOneJsonObject)
{
    auto* ads = engine::Resources::Load<AdsConfig>("AdsConfig");
    ASSERT_NE(ads, nullptr);
    ASSERT_EQ(FirebaseExtensions::GetAllRemoteConfigs().size(), 1u);
    Fetched({{"ads_inter_timeout_after_rv", "35"}});

    manager->UpdateConfigs(false);

    EXPECT_EQ(ads->InterTimeoutAfterRV(), 35.f);
    EXPECT_EQ(ads->InterTimeoutAfterInter(), 20.f);
    EXPECT_EQ(engine::Preferences::GetString("firebase_default_config"),
              R"({"ads_inter_timeout_after_inter":"20.0","ads_inter_timeout_after_rv":"35"})");
    EXPECT_EQ(recording.Entries(), Strings{"analytics4.LogEvent(remote_config_received)"});
    const std::string line =
        "[remote_config_issue]: {\"applicationversion\":\"0.0.0\",\"affectedparameters\":"
        "[{\"parametername\":\"ads_inter_timeout_after_inter\",\"receivedvalue\":\"\","
        "\"appliedvalue\":\"20.0\"}]}";
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, line));
    EXPECT_EQ(sdks.remoteConfig->exceptions, Strings{line});
}

TEST_F(RemoteOverlayTest, TheIssueLineIsLowerCasedWholeNamesAndValuesAlike)
{
    Fetched({{"title", ""}});
    asset.m_title = "MiXeD";
    ConfigMapper::SetRemappedData(asset);
    FirebaseEventsHandler::AffectedParameters().push_back({"Key", "VALUE", "\"X\""});
    manager->EventOnConfigUpdated.Raise(true);
    EXPECT_EQ(recording.Entries(), Strings{"analytics4.LogEvent(remote_config_timeout)"});
    // A time-out writes the line but leaves the crash reporter alone.
    EXPECT_TRUE(sdks.remoteConfig->exceptions.empty());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "\"appliedvalue\":\"\\\"mixed\\\"\""));
    EXPECT_TRUE(world.Log().Contains(
        engine::LogLevel::Error, "{\"parametername\":\"key\",\"receivedvalue\":\"value\",\"appliedvalue\":"
                                 "\"\\\"x\\\"\"}]}"));
}

TEST_F(RemoteOverlayTest, EveryValueTakenSendsApplied)
{
    auto* ads = engine::Resources::Load<AdsConfig>("AdsConfig");
    ASSERT_NE(ads, nullptr);
    Fetched({{"ads_inter_timeout_after_rv", "1e1"}, {"ads_inter_timeout_after_inter", "1,000.5"}});
    manager->UpdateConfigs(false);
    EXPECT_EQ(ads->InterTimeoutAfterRV(), 10.f);
    EXPECT_EQ(ads->InterTimeoutAfterInter(), 1000.5f);
    EXPECT_EQ(recording.Entries(), Strings{"analytics4.LogEvent(remote_config_applied)"});
    EXPECT_FALSE(world.Log().Contains("[remote_config_issue]"));
}

struct StoredCase
{
    const char* name;
    const char* stored;
};

class StoredDefaultsTest : public remotetest::RemoteConfigTest,
                           public ::testing::WithParamInterface<StoredCase>
{
};

TEST_P(StoredDefaultsTest, StoredDefaultsThatAreNoObjectOfTextsReadAsNoneWithAnError)
{
    engine::Preferences::SetString("firebase_default_config", GetParam().stored);
    MakeManager();
    EXPECT_TRUE(manager->m_defaultConfigs.empty());
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "FirebaseManager: the stored remote defaults"));
}

INSTANTIATE_TEST_SUITE_P(Damaged, StoredDefaultsTest,
                         ::testing::Values(StoredCase{"NotJson", "{\"a\":"}, StoredCase{"AList", "[\"a\"]"},
                                           StoredCase{"ANumberMember", "{\"a\":\"1\",\"b\":2}"}),
                         [](const ::testing::TestParamInfo<StoredCase>& info)
                         { return std::string(info.param.name); });

TEST_F(RemoteOverlayTest, StoredDefaultsAreReadOnTheManagersFirstFrame)
{
    engine::Preferences::SetString("firebase_default_config", R"({"timeout":"35.0"})");
    MakeManager();
    EXPECT_EQ(manager->GetDefaultConfig("timeout"), "35.0");
}

} // namespace
