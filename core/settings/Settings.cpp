/*
 * Keeps game settings in two stores: the launch, volume and switch accessors go to the engine
 * preferences, while the tap count goes to the binary storage. The previous version, the vibration
 * switch and the tap count are also held in process-wide statics. Initialize has to run before
 * PreviousVersion, GameUpdated or GameFirstLaunch is asked, because until then the previous
 * version is -1 and every start looks like a first launch. Setters here hand over their value
 * without saving; only Initialize calls Save.
 */
#include "core/settings/Settings.h"

#include "core/native/Utils.h"
#include "core/storage/BinaryDataStorage.h"
#include "core/storage/CommonDataStorageExtension.h"
#include "core/utils/Extensions.h"
#include "engine/core/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"

#include <optional>

namespace Velmar
{
namespace
{
int g_previousVersion = -1;
// Empty means not read yet, which keeps a stored false or a count of 0 distinct from an unread
// value.
std::optional<bool> g_vibrateEnabled;
std::optional<int64_t> g_taps;
constexpr const char* KeyTaps = "__taps__";
} // namespace

void Settings::Initialize()
{
    // Has to precede the next line, which overwrites the stored code. With 12 stored and 13
    // installed, 12 is kept here and GameUpdated later compares 12 with 13.
    g_previousVersion = CurrentVersion();
    SetCurrentVersion(Utils::GetAppVersionCode());
    SetLaunchCount(LaunchCount() + 1);
    engine::Preferences::Save();
}

int Settings::CurrentVersion()
{
    return engine::Preferences::GetInt(KeyCurrentVersion, -1);
}

void Settings::SetCurrentVersion(int value)
{
    engine::Preferences::SetInt(KeyCurrentVersion, value);
}

int Settings::LaunchCount()
{
    return engine::Preferences::GetInt(KeyGameLaunchCount, 0);
}

void Settings::SetLaunchCount(int value)
{
    engine::Preferences::SetInt(KeyGameLaunchCount, value);
}

int Settings::PreviousVersion()
{
    return g_previousVersion;
}

void Settings::SetPreviousVersion(int value)
{
    // Changes only the value in memory; the stored version stays as it is.
    g_previousVersion = value;
}

bool Settings::GameUpdated()
{
    // The first test rules out the -1 of a first launch. Any difference counts, so going from 13
    // back to 12 is reported as an update too.
    return g_previousVersion > 0 && g_previousVersion != CurrentVersion();
}

bool Settings::GameFirstLaunch()
{
    return g_previousVersion < 0;
}

int Settings::VersionCode()
{
    return Utils::GetAppVersionCode();
}

std::string Settings::VersionName()
{
    return Utils::GetAppVersionName();
}

std::string Settings::VersionString()
{
    return engine::Format("{0}-{1}", VersionName(), VersionCode());
}

bool Settings::IsDebugMode()
{
    return engine::Application::IsDebugBuild();
}

bool Settings::PrefsGetBool(const std::string& key, bool defaultValue)
{
    // The default is passed as text so that an absent key takes the same parsing path as a stored
    // one.
    const std::string text = engine::Preferences::GetString(key, defaultValue ? "1" : "0");
    // A text that is no integer was not written here; the default is the safe answer.
    const std::optional<int> value = engine::ParseInt(text);
    // Any positive number is true: "2" gives true, "0" and "-1" give false.
    return value ? *value > 0 : defaultValue;
}

void Settings::PrefsSetBool(const std::string& key, bool value)
{
    engine::Preferences::SetString(key, value ? "1" : "0");
}

int64_t Settings::PrefsGetLong(const std::string& key, int64_t defaultValue)
{
    const std::optional<long long> value = engine::ParseInt64(engine::Preferences::GetString(key, ""));
    // Text that yields no number falls back to the caller's default instead of raising an error.
    return value ? static_cast<int64_t>(*value) : defaultValue;
}

void Settings::PrefsSetLong(const std::string& key, int64_t value)
{
    // Kept as text because an int entry could not hold values above 2147483647.
    engine::Preferences::SetString(key, engine::ToText(static_cast<long long>(value)));
}

double Settings::PrefsGetDouble(const std::string& key, double defaultValue)
{
    return engine::ParseDouble(engine::Preferences::GetString(key, "")).value_or(defaultValue);
}

void Settings::PrefsSetDouble(const std::string& key, double value)
{
    engine::Preferences::SetString(key, engine::ToText(value));
}

engine::Vector3 Settings::PrefsGetVector3(const std::string& key)
{
    return Extensions::ToVector3(engine::Preferences::GetString(key, ""));
}

void Settings::PrefsSetVector3(const std::string& key, engine::Vector3 vector)
{
    engine::Preferences::SetString(key, Extensions::ToSerializeString(vector));
}

float Settings::MusicVolume()
{
    return engine::Preferences::GetFloat(KeyMusicVolume, 1.0f);
}

void Settings::SetMusicVolume(float value)
{
    engine::Preferences::SetFloat(KeyMusicVolume, value);
}

float Settings::SfxVolume()
{
    return engine::Preferences::GetFloat(KeySfxVolume, 1.0f);
}

void Settings::SetSfxVolume(float value)
{
    engine::Preferences::SetFloat(KeySfxVolume, value);
}

bool Settings::MusicEnabled()
{
    return PrefsGetBool(KeyMusicEnabled, true);
}

void Settings::SetMusicEnabled(bool value)
{
    PrefsSetBool(KeyMusicEnabled, value);
}

bool Settings::SfxEnabled()
{
    return PrefsGetBool(KeySfxEnabled, true);
}

void Settings::SetSfxEnabled(bool value)
{
    PrefsSetBool(KeySfxEnabled, value);
}

bool Settings::VibrateEnabled()
{
    // After the first read, a change written to the preferences by another route goes unnoticed
    // until the cache is reset.
    if (!g_vibrateEnabled)
        g_vibrateEnabled = PrefsGetBool(KeyVibrateEnabled, true);
    return *g_vibrateEnabled;
}

void Settings::SetVibrateEnabled(bool value)
{
    // The cache and the preference change together; otherwise VibrateEnabled would go on returning
    // the old value.
    g_vibrateEnabled = value;
    PrefsSetBool(KeyVibrateEnabled, value);
}

DictionaryDataStorage<std::string, StorageValue>& Settings::UniversalSettings()
{
    return BinaryDataStorage::Instance();
}

int64_t Settings::Taps()
{
    if (!g_taps)
        g_taps = CommonDataStorageExtension::Get<int64_t>(UniversalSettings(), KeyTaps, 0);
    return *g_taps;
}

void Settings::SetTaps(int64_t value)
{
    g_taps = value;
    CommonDataStorageExtension::SetLong(UniversalSettings(), KeyTaps, value);
}

void Settings::ResetForTests()
{
    // Stored values survive this; GameFirstLaunch then answers true until Initialize runs again.
    g_previousVersion = -1;
    g_vibrateEnabled.reset();
    g_taps.reset();
}

} // namespace Velmar
