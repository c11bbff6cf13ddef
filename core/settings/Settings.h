#pragma once

#include "core/storage/DictionaryDataStorage.h"
#include "core/storage/StorageValue.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>

namespace Velmar
{

/// Small settings and launch bookkeeping in the engine's stored preferences, with typed accessors
/// that keep booleans ("1"/"0"), 64-bit integers (decimal) and doubles (round trip) as texts.
class Settings
{
  public:
    static constexpr const char* KeyCurrentVersion = "__current_version__";
    static constexpr const char* KeyGameLaunchCount = "__launch_count__";
    static constexpr const char* KeyMusicVolume = "__music_volume__";
    static constexpr const char* KeySfxVolume = "__sfx_volume__";
    static constexpr const char* KeyMusicEnabled = "__music_enabled__";
    static constexpr const char* KeySfxEnabled = "__sfx_enabled__";
    static constexpr const char* KeyVibrateEnabled = "__vibrate_enabled__";

    /// Once per launch: remembers the previous version, stores the current version code, counts the
    /// launch and writes the preferences to disk.
    static void Initialize();

    static int CurrentVersion();
    static void SetCurrentVersion(int value);
    static int LaunchCount();
    static void SetLaunchCount(int value);
    /// The stored version of the previous launch (-1 on a first launch), set by Initialize.
    static int PreviousVersion();
    static void SetPreviousVersion(int value);
    /// PreviousVersion > 0 and differs from CurrentVersion.
    static bool GameUpdated();
    /// PreviousVersion < 0.
    static bool GameFirstLaunch();
    static int VersionCode();
    static std::string VersionName();
    /// "{name}-{code}".
    static std::string VersionString();
    /// The build's debug switch.
    static bool IsDebugMode();
    static bool China() { return false; }

    static bool PrefsGetBool(const std::string& key, bool defaultValue);
    static void PrefsSetBool(const std::string& key, bool value);
    static int64_t PrefsGetLong(const std::string& key, int64_t defaultValue);
    static void PrefsSetLong(const std::string& key, int64_t value);
    static double PrefsGetDouble(const std::string& key, double defaultValue);
    static void PrefsSetDouble(const std::string& key, double value);
    /// The vector text under key; an absent key reads as the zero vector.
    static engine::Vector3 PrefsGetVector3(const std::string& key);
    static void PrefsSetVector3(const std::string& key, engine::Vector3 vector);

    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float SfxVolume();
    static void SetSfxVolume(float value);
    static bool MusicEnabled();
    static void SetMusicEnabled(bool value);
    static bool SfxEnabled();
    static void SetSfxEnabled(bool value);
    /// Read once, then answered from memory.
    static bool VibrateEnabled();
    static void SetVibrateEnabled(bool value);

    /// The binary storage "data.dat" of the documents folder, as a string-keyed dictionary storage.
    static DictionaryDataStorage<std::string, StorageValue>& UniversalSettings();
    /// "__taps__" of UniversalSettings (0 when absent): read once, then answered from memory.
    static int64_t Taps();
    /// Updates the cache and the storage in memory; the file changes when the storage is saved.
    static void SetTaps(int64_t value);

    /// Forgets the statics held in memory (a new process, in tests).
    static void ResetForTests();
};

} // namespace Velmar
