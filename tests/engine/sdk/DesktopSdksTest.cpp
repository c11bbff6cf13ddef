/*
 * Drives the desktop implementations of the service SDKs and checks their recorded calls, log
 * lines, saved identifier and delayed callbacks. A test that needs settings first writes them as
 * JSON into the fixture's folder, then creates the SDK, starts a request and steps the world frame
 * by frame until the callback is due. The parameterised tests send broken settings down the same
 * path and expect both an answer and a logged error.
 */
#include "engine/content/Content.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/sdk/AmplitudeSdk.h"
#include "engine/sdk/AppMetricaSdk.h"
#include "engine/sdk/AppsFlyerSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/ServiceSdks.h"
#include "engine/testing/World.h"

#include "engine/platform/PlatformTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

using engine::IRemoteConfigService;
using Strings = std::vector<std::string>;

namespace
{
// A content folder of its own whose services asset the test writes.
class DesktopSdksTest : public ::testing::Test
{
  protected:
    // Both members already exist when this body runs, so the folder's path can be used. The
    // Resources directory has to be created here because opening an ofstream does not create
    // missing directories.
    DesktopSdksTest()
    {
        engine::RegisterEngineTypes();
        std::filesystem::create_directories(folder.Path() + "/Resources");
        engine::Content::SetRoot(folder.Path());
        engine::Application::SetPersistentDataPath(folder.Path());
    }

    // Takes bare name and value pairs without outer braces and splices them into the asset text.
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on return. Call it before creating the SDK under test.
    void Services(const std::string& fields)
    {
        std::ofstream(folder.Path() + "/Resources/DesktopServices.json")
            << R"({ "type": "DesktopServices", "fields": {)" << fields << "} }";
    }
    // Writes to the top of the folder, beside Resources, which is where a bare name such as
    // values.json is looked up.
    void File(const std::string& name, const std::string& text)
    {
        std::ofstream(folder.Path() + "/" + name) << text;
    }

    // Declared before world, so it is built first and outlives it: members are destroyed in
    // reverse order.
    engine::testing::PlatformTestFolder folder;
    engine::testing::World world;
};

TEST_F(DesktopSdksTest, TheAttributionDeviceIdIsMadeOnceAndKeptInThePreferences)
{
    engine::DesktopAppsFlyerSdk sdk;
    const std::string id = sdk.GetAppsFlyerId();
    EXPECT_GE(id.size(), 20u);
    // A second, fresh instance gives the same id, so the value comes from the preferences and not
    // from a field of the first object.
    EXPECT_EQ(engine::DesktopAppsFlyerSdk().GetAppsFlyerId(), id);
    EXPECT_EQ(engine::Preferences::GetString(engine::DesktopAppsFlyerSdk::DeviceIdKey), id);
    EXPECT_FALSE(world.Log().Contains(id)) << "the identifier is personal data";
}

TEST_F(DesktopSdksTest, KeysAreKeptInTheRecordButMaskedInTheLine)
{
    engine::DesktopAmplitudeSdk amplitude;
    amplitude.Init("https://events.invalid/events", "secret-key");
    // The record keeps the arguments unmasked so that tests can compare them; masking applies to
    // the log line alone.
    EXPECT_EQ(amplitude.Calls(), Strings{"Init(https://events.invalid/events, secret-key)"});
    EXPECT_EQ(amplitude.EventsUrl(), "https://events.invalid/events");
    EXPECT_TRUE(world.Log().Contains("[sdk] Amplitude.Init(https://events.invalid/events, ***)"));
    engine::DesktopAppsFlyerSdk appsFlyer;
    appsFlyer.SetDeveloperKey("dev-key");
    EXPECT_FALSE(world.Log().Contains("secret-key") || world.Log().Contains("dev-key"));

    engine::DesktopAppMetricaSdk statistics;
    // Masking works per parameter: the device id is hidden in the line while level stays readable.
    statistics.ReportEvent("bi_install", {{"appsflyer_device_id", "1700000000000-42"}, {"level", "3"}});
    EXPECT_EQ(statistics.Calls(),
              Strings{"ReportEvent(bi_install, {appsflyer_device_id: 1700000000000-42, level: 3})"});
    EXPECT_TRUE(world.Log().Contains(
        "[sdk] AppMetrica.ReportEvent(bi_install, {appsflyer_device_id: ***, level: 3})"));
}

TEST_F(DesktopSdksTest, TheSocialSdkStartsAfterItsConfiguredFrames)
{
    Services(R"("m_facebookStartFrames": 3)");
    engine::DesktopFacebookSdk sdk;
    bool started = false;
    sdk.Init([&started] { started = true; });
    world.Step(2);
    // Joined with || so that neither the callback nor the initialised state may come early: after
    // two of the three frames both must still be false.
    EXPECT_FALSE(started || sdk.IsInitialized());
    world.Step();
    EXPECT_TRUE(started && sdk.IsInitialized());
}

TEST_F(DesktopSdksTest, TheRemoteServiceAnswersAsTheAssetSaysWithTheValuesOfItsFile)
{
    Services(R"("m_firebaseStartFrames": 1, "m_remoteFetchFrames": 2, "m_remoteValuesFile": "values.json")");
    File("values.json", R"({"a": "text", "b": 2, "c": 2.5, "d": true, "e": [1, 2]})");
    engine::DesktopRemoteConfigService service;
    // An empty optional means the callback has not run yet, which a plain enum value could not
    // express.
    std::optional<IRemoteConfigService::DependencyStatus> status;
    service.CheckAndFixDependenciesAsync([&status](IRemoteConfigService::DependencyStatus s) { status = s; });
    world.Step();
    EXPECT_EQ(status, IRemoteConfigService::DependencyStatus::Available);
    EXPECT_EQ(service.DefaultApp(), "[DEFAULT]");

    std::optional<IRemoteConfigService::TaskOutcome> outcome;
    service.FetchAsync(0, [&outcome](IRemoteConfigService::TaskOutcome o) { outcome = o; });
    // The first of the two fetch frames, so there must be no outcome yet; the next step delivers
    // it.
    world.Step();
    EXPECT_FALSE(outcome.has_value());
    world.Step();
    EXPECT_EQ(outcome, IRemoteConfigService::TaskOutcome::Completed);
    EXPECT_EQ(service.GetValue("a"), "") << "fetched values count only once activated";
    service.Activate();
    // Values of different JSON types all come back as text. The array is written out again in
    // compact form, so the space in [1, 2] is gone.
    EXPECT_EQ(service.GetValue("a"), "text");
    EXPECT_EQ(service.GetValue("b"), "2");
    EXPECT_EQ(service.GetValue("c"), "2.5");
    EXPECT_EQ(service.GetValue("d"), "true");
    EXPECT_EQ(service.GetValue("e"), "[1,2]");
    EXPECT_EQ(service.GetValue("missing"), "");
}

struct BadServiceCase
{
    // Becomes part of the generated test name, so it must be unique among the cases and hold no
    // spaces or punctuation.
    const char* name;
    const char* fields;
    const char* file; // contents of values.json, null: none
    // Part of the expected message, searched for among the log entries of level Error.
    const char* error;
};

// Adds the case parameter to the fixture; GoogleTest builds a new fixture object for each case, so
// settings are written anew.
class DesktopRemoteFailureTest : public DesktopSdksTest, public ::testing::WithParamInterface<BadServiceCase>
{
};

TEST_P(DesktopRemoteFailureTest, BadSettingsGiveAClearErrorAndASafeAnswer)
{
    const BadServiceCase& c = GetParam();
    Services(c.fields);
    if (c.file)
        File("values.json", c.file);
    engine::DesktopRemoteConfigService service;
    std::optional<IRemoteConfigService::DependencyStatus> status;
    service.CheckAndFixDependenciesAsync([&status](IRemoteConfigService::DependencyStatus s) { status = s; });
    std::optional<IRemoteConfigService::TaskOutcome> outcome;
    service.FetchAsync(0, [&outcome](IRemoteConfigService::TaskOutcome o) { outcome = o; });
    // Both requests are already waiting, and three frames cover the one-frame delays set by the
    // cases. Four cases leave out the start delay, so its default has to fit in as well.
    world.Step(3);
    // Bad settings must still lead to both callbacks; a caller waiting for an answer would
    // otherwise hang. Stopping here separates a missing callback from a wrong value.
    ASSERT_TRUE(status && outcome);
    service.Activate();
    EXPECT_EQ(service.GetValue("a"), "");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, c.error)) << c.error;
}

// The first two cases give a name that matches no known status or outcome. The other three name
// the same values file and differ in its contents: not written at all, cut off in the middle, and
// valid JSON whose top level is an array.
INSTANTIATE_TEST_SUITE_P(
    Settings, DesktopRemoteFailureTest,
    ::testing::Values(
        BadServiceCase{
            "UnknownStatus",
            R"("m_firebaseStartFrames": 1, "m_remoteFetchFrames": 1, "m_firebaseDependencyStatus": "Fine")",
            nullptr, "unknown dependency status \"Fine\""},
        BadServiceCase{"UnknownOutcome", R"("m_remoteFetchFrames": 1, "m_remoteFetchOutcome": "Done")",
                       nullptr, "unknown fetch outcome \"Done\""},
        BadServiceCase{"MissingFile", R"("m_remoteFetchFrames": 1, "m_remoteValuesFile": "values.json")",
                       nullptr, "Remote values: cannot read"},
        BadServiceCase{"NotJson", R"("m_remoteFetchFrames": 1, "m_remoteValuesFile": "values.json")",
                       "{\"a\":", "is not JSON"},
        BadServiceCase{"NotAnObject", R"("m_remoteFetchFrames": 1, "m_remoteValuesFile": "values.json")",
                       "[\"a\"]", "does not hold a JSON object"}),
    [](const ::testing::TestParamInfo<BadServiceCase>& info) { return std::string(info.param.name); });

TEST_F(DesktopSdksTest, WithoutItsApplicationTheServiceThrows)
{
    Services(R"("m_firebaseAppAvailable": false)");
    engine::DesktopRemoteConfigService service;
    // An unavailable application is reported by an exception, not by an empty name, so callers
    // have to be ready to catch it.
    EXPECT_THROW(service.DefaultApp(), std::runtime_error);
}

TEST_F(DesktopSdksTest, TheSeamGivesTheInstalledSdkAndTheStandInAgainAfterAReset)
{
    auto installed = std::make_shared<engine::DesktopFacebookSdk>();
    engine::ServiceSdks::Install(installed);
    EXPECT_EQ(&engine::ServiceSdks::Facebook(), installed.get());
    engine::ServiceSdks::ResetForTests();
    EXPECT_NE(&engine::ServiceSdks::Facebook(), installed.get());
}

} // namespace
