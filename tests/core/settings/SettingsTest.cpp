/*
 * Checks that settings keep their values and defaults, using preferences that are really written
 * to a temporary folder and read back. A restart is played out by dropping the static state and
 * loading the file again, so whatever lived only in memory is lost. The fixtures build on each
 * other: SettingsTest covers the preferences, TapsTest adds the binary storage that holds the tap
 * counter, and the parameterised ones feed in stored encodings. Several tests write raw text past
 * Settings, to check parsing or to tell a cached answer from a fresh read.
 */
#include "core/settings/Settings.h"
#include "core/startup/LifecycleHelper.h"
#include "core/storage/BinaryDataStorage.h"
#include "core/storage/CommonDataStorageExtension.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/World.h"

#include "core/CoreTestSupport.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

using Velmar::Settings;

namespace
{
/// Answers the version code the test sets; everything else as the desktop bridge.
class VersionBridge : public INativeBridge
{
  public:
    explicit VersionBridge(int code) : m_code(code) {}
    NativeValue CallStatic(std::string_view javaClass, std::string_view method,
                           const std::vector<NativeValue>& args) override
    {
        // Only the method name is compared, so the version is answered whichever class is asked
        // for.
        if (method == "getAppVersionCode")
            return static_cast<int32_t>(m_code);
        return m_desktop.CallStatic(javaClass, method, args);
    }

  private:
    int m_code;
    DesktopNativeBridge m_desktop;
};

class SettingsTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(engine::Preferences::Load(folder.Path())); }

    /// A new process: nothing in memory, the preferences read back from the file.
    void Restart()
    {
        // Both the preferences and the values cached by Settings have to go before the load, or
        // old memory could answer instead of the file. Nothing is saved here: a test that wants a
        // value to survive must have it written first.
        engine::Preferences::ResetForTests();
        Settings::ResetForTests();
        ASSERT_TRUE(engine::Preferences::Load(folder.Path()));
    }

    engine::testing::World world;
    coretest::Recording recording;
    // Built from recording, so it has to be declared after it: members are initialised in
    // declaration order.
    coretest::CoreStatics statics{recording};
    coretest::TempFolder folder;
};

// One process start: the version the bridge reports, followed by what Settings must answer after
// Initialize. A previousVersion of -1 means that no earlier version was stored, and launchCount
// includes the launch itself.
struct Launch
{
    int versionCode;
    int previousVersion;
    bool firstLaunch;
    bool updated;
    int launchCount;
};

TEST_F(SettingsTest, LaunchBookkeepingAcrossRestarts)
{
    // The rows share one preferences file, so their order counts. Row three reports 42 while 41 is
    // stored, which makes it an update; row four finds 42 already stored, so the updated flag
    // lasts for a single launch.
    const std::vector<Launch> launches = {
        {41, -1, true, false, 1},
        {41, 41, false, false, 2},
        {42, 41, false, true, 3},
        {42, 42, false, false, 4},
    };
    for (const Launch& l : launches)
    {
        // The bridge has to be in place before Initialize, which takes the current version from
        // it.
        NativeBridge::Install(std::make_unique<VersionBridge>(l.versionCode));
        Settings::Initialize();

        EXPECT_EQ(Settings::PreviousVersion(), l.previousVersion) << "launch " << l.launchCount;
        EXPECT_EQ(Settings::GameFirstLaunch(), l.firstLaunch) << "launch " << l.launchCount;
        EXPECT_EQ(Settings::GameUpdated(), l.updated) << "launch " << l.launchCount;
        EXPECT_EQ(Settings::LaunchCount(), l.launchCount) << "launch " << l.launchCount;
        EXPECT_EQ(Settings::CurrentVersion(), l.versionCode);
        // Initialize wrote the file itself: a new process reads this launch back.
        Restart();
        EXPECT_EQ(engine::Preferences::GetInt("__launch_count__"), l.launchCount);
        EXPECT_EQ(engine::Preferences::GetInt("__current_version__"), l.versionCode);
    }
}

TEST_F(SettingsTest, VersionStringJoinsNameAndCode)
{
    EXPECT_EQ(Settings::VersionString(),
              engine::Application::Version() + "-" + std::to_string(engine::Application::VersionCode()));
    EXPECT_TRUE(Settings::IsDebugMode() == engine::Application::IsDebugBuild());
}

struct BoolCase
{
    const char* stored; // null: absent
    bool defaultValue;
    bool expected;
};

class SettingsBoolTest : public SettingsTest, public ::testing::WithParamInterface<BoolCase>
{
};

TEST_P(SettingsBoolTest, ReadsStoredIntegerTextAsPositive)
{
    // A null case leaves the key unset instead of storing empty text, so that absence itself is
    // tested.
    if (GetParam().stored)
        engine::Preferences::SetString("flag", GetParam().stored);
    EXPECT_EQ(Settings::PrefsGetBool("flag", GetParam().defaultValue), GetParam().expected);
}

// Text that parses as an integer decides alone, so those rows carry the opposite default: "2"
// gives true against false, and "-1" gives false against true. "yes" and the absent key run with
// both defaults, because there the default must come through.
INSTANTIATE_TEST_SUITE_P(Encodings, SettingsBoolTest,
                         ::testing::Values(BoolCase{"2", false, true}, BoolCase{"1", false, true},
                                           BoolCase{"0", true, false}, BoolCase{"-1", true, false},
                                           BoolCase{"yes", true, true}, BoolCase{"yes", false, false},
                                           BoolCase{nullptr, true, true}, BoolCase{nullptr, false, false}),
                         testsupport::RowName());

TEST_F(SettingsTest, BoolsAreStoredAsOneAndZero)
{
    Settings::PrefsSetBool("a", true);
    Settings::PrefsSetBool("b", false);
    EXPECT_EQ(engine::Preferences::GetString("a"), "1");
    EXPECT_EQ(engine::Preferences::GetString("b"), "0");
}

TEST_F(SettingsTest, LongsAsDecimalTextWithTheDefaultForAbsentOrBadText)
{
    // The number is far above the 32-bit limit of 2147483647, so narrowing anywhere on the way
    // would show.
    Settings::PrefsSetLong("big", 638400000000000000LL);
    EXPECT_EQ(engine::Preferences::GetString("big"), "638400000000000000");
    EXPECT_EQ(Settings::PrefsGetLong("big", -1), 638400000000000000LL);
    EXPECT_EQ(Settings::PrefsGetLong("absent", -7), -7);
    // The whole text must be a number: the leading 12 is not taken, and the default 5 comes back.
    engine::Preferences::SetString("text", "12ab");
    EXPECT_EQ(Settings::PrefsGetLong("text", 5), 5);
}

TEST_F(SettingsTest, DoublesRoundTripExactlyAcrossARestart)
{
    // These values break when too few digits are written: 1.7e9 + 0.123456 would lose its fraction
    // at six significant digits, and 0.1 and 1/3 have no exact binary form. The smallest denormal
    // and the maximum are the ends of the positive range.
    const std::vector<double> values = {0.1,
                                        -2.5,
                                        1.0 / 3.0,
                                        1e-300,
                                        std::numeric_limits<double>::denorm_min(),
                                        std::numeric_limits<double>::max(),
                                        1.7e9 + 0.123456};
    for (size_t i = 0; i < values.size(); ++i)
        Settings::PrefsSetDouble("d" + std::to_string(i), values[i]);
    engine::Preferences::Save();
    Restart();
    for (size_t i = 0; i < values.size(); ++i)
    {
        const double back = Settings::PrefsGetDouble("d" + std::to_string(i), 0);
        // Comparing bytes is stricter than ==, which would accept a zero of the wrong sign.
        EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << values[i];
    }
    // A decimal comma makes the text invalid as a whole, so the result is the default 9 and
    // neither 1 nor 1.5.
    engine::Preferences::SetString("bad", "1,5");
    EXPECT_EQ(Settings::PrefsGetDouble("bad", 9.0), 9.0);
}

TEST_F(SettingsTest, VectorsAsBarTextAndZeroWhenAbsent)
{
    // All three components are exact in binary, so both the text and the values read back can be
    // compared for equality.
    Settings::PrefsSetVector3("v", {1.0f, 0.5f, -2.0f});
    EXPECT_EQ(engine::Preferences::GetString("v"), "1|0.5|-2");
    const engine::Vector3 back = Settings::PrefsGetVector3("v");
    EXPECT_EQ(back.x, 1.0f);
    EXPECT_EQ(back.y, 0.5f);
    EXPECT_EQ(back.z, -2.0f);
    const engine::Vector3 none = Settings::PrefsGetVector3("absent");
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
}

TEST_F(SettingsTest, SwitchesDefaultOnAndVibrationIsAnsweredFromMemoryOnceRead)
{
    EXPECT_TRUE(Settings::MusicEnabled());
    EXPECT_TRUE(Settings::SfxEnabled());
    EXPECT_EQ(Settings::MusicVolume(), 1.0f);
    EXPECT_EQ(Settings::SfxVolume(), 1.0f);
    Settings::SetMusicEnabled(false);
    EXPECT_EQ(engine::Preferences::GetString("__music_enabled__"), "0");

    Settings::SetVibrateEnabled(false);
    // This changes the stored text behind the back of Settings. The answer stays false, so a
    // direct write to the preferences is not noticed once the value is in memory.
    engine::Preferences::SetString("__vibrate_enabled__", "1");
    EXPECT_FALSE(Settings::VibrateEnabled());
}

TEST_F(SettingsTest, LastActiveTimeIsZeroBeforeTheFirstPauseAndKeptAsDoubleText)
{
    EXPECT_EQ(LifecycleHelper::LastActiveTime(), 0.0);
    // Without a stamp the elapsed time is zero, not the distance from a zero timestamp to now.
    EXPECT_EQ(LifecycleHelper::TimeSinceLastActive(), 0.0);
    LifecycleHelper::OnPaused();
    const double stamp = LifecycleHelper::LastActiveTime();
    EXPECT_GT(stamp, 0.0);
    // Text that does not parse becomes -1, which cannot equal the positive stamp, so the check
    // fails as it should.
    EXPECT_EQ(engine::ParseDouble(engine::Preferences::GetString("_last_active_ts_")).value_or(-1), stamp);
    // Zero is allowed, because both clock readings may fall on the same tick.
    EXPECT_GE(LifecycleHelper::TimeSinceLastActive(), 0.0);
}

/// Taps lives in the binary storage "data.dat", not in the preferences.
class TapsTest : public SettingsTest
{
  protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The path is set before the storage instance is dropped, so the next instance uses
        // data.dat in this test's own folder.
        engine::Application::SetPersistentDataPath(folder.Path());
        BinaryDataStorage::ResetInstanceForTests();
    }
    // The instance is static and would otherwise carry this test's taps into the next one.
    void TearDown() override { BinaryDataStorage::ResetInstanceForTests(); }

    /// A new process: the storage is read again from its file and the cache is gone.
    void RestartStorage()
    {
        // Dropping the storage alone is not enough: Settings would go on answering from its cached
        // count, which Restart clears.
        BinaryDataStorage::ResetInstanceForTests();
        Restart();
    }
};

TEST_F(TapsTest, KeptAsAnInt64InDataDatOnceTheStorageIsSaved)
{
    // Holding the pointer as the Storage base type lets the two addresses be compared directly.
    CommonDataStorageExtension::Storage* binary = &BinaryDataStorage::Instance();
    EXPECT_EQ(&Settings::UniversalSettings(), binary);
    EXPECT_EQ(Settings::Taps(), 0);
    // Five billion does not fit in 32 bits, so this also covers the width of the cache and of the
    // stored value.
    Settings::SetTaps(5'000'000'000LL);
    EXPECT_EQ(Settings::Taps(), 5'000'000'000LL);
    ASSERT_TRUE(Settings::UniversalSettings().Save());
    EXPECT_EQ(Settings::UniversalSettings().Path(), folder.Path() + "/data.dat");

    RestartStorage();
    const StorageValue* stored = Settings::UniversalSettings().Data().Find("__taps__");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(CommonDataStorageExtension::TypeName(*stored), "Int64");
    EXPECT_EQ(Settings::Taps(), 5'000'000'000LL);
    EXPECT_FALSE(engine::Preferences::HasKey("__taps__"));
}

TEST_F(TapsTest, AnUnsavedChangeIsLostOnRestart)
{
    // SetTaps changes memory only. Without a Save on the storage the count falls back to 0 after a
    // restart.
    Settings::SetTaps(12);
    RestartStorage();
    EXPECT_EQ(Settings::Taps(), 0);
}

TEST_F(TapsTest, ReadOnceThenAnsweredFromTheCache)
{
    Settings::SetTaps(3);
    // Writes 99 past Settings. The answer stays 3, so code that changes this key directly is not
    // seen until the cache is reset.
    CommonDataStorageExtension::SetLong(Settings::UniversalSettings(), "__taps__", 99);
    EXPECT_EQ(Settings::Taps(), 3);
}

// A raw value placed in the storage, the count it must convert to, and whether the conversion has
// to log an error.
struct StoredTaps
{
    StorageValue stored;
    int64_t expected;
    bool logged;
};

class TapsEncodingTest : public TapsTest, public ::testing::WithParamInterface<StoredTaps>
{
};

TEST_P(TapsEncodingTest, OtherStoredKindsConvertAcrossARestart)
{
    CommonDataStorageExtension::Storage& storage = Settings::UniversalSettings();
    storage.Set("__taps__", GetParam().stored);
    ASSERT_TRUE(storage.Save());
    RestartStorage();
    // Clearing the log here keeps lines from the save and the reload out of the check for a
    // conversion error.
    world.Log().Clear();

    EXPECT_EQ(Settings::Taps(), GetParam().expected);
    EXPECT_EQ(world.Log().Contains(engine::LogLevel::Error, "[DataStorage] Cannot convert"),
              GetParam().logged);
}

// Numbers and numeric text convert without an error, and a fraction is cut off, so 2.5 becomes 2.
// Text such as "many" yields 0, and the error line is what tells it from a real zero.
INSTANTIATE_TEST_SUITE_P(Stored, TapsEncodingTest,
                         ::testing::Values(StoredTaps{StorageValue(int64_t{-7}), -7, false},
                                           StoredTaps{StorageValue(int32_t{41}), 41, false},
                                           StoredTaps{StorageValue(std::string("42")), 42, false},
                                           StoredTaps{StorageValue(2.5), 2, false},
                                           StoredTaps{StorageValue(std::string("many")), 0, true}),
                         testsupport::RowName());

} // namespace
