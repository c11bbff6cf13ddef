#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace TamselExtra
{

/// Three on/off switches (sound, vibration, notifications) stored as preference integers under
/// "_Settings_" + their key, with a cache per switch cleared by every SetSetting of that switch.
class GameSettings
{
  public:
    enum class Setting
    {
        Sound = 0,
        Vibration = 1,
        Notifications = 2
    };

    struct SettingBase
    {
        Setting target = Setting::Sound;
        std::string prefKey;
        bool defaultValue = true;
        std::function<void()> onChanged;
        std::string Key() const { return "_Settings_" + prefKey; }
    };

    /// The record of a switch (always present for the three).
    static const SettingBase* GetSetting(Setting type);
    /// Above 0 under the record's key (the record's default when missing); `defaultValue` only when
    /// there is no record.
    static bool GetSettingBool(Setting target, bool defaultValue = false);
    /// Stores 1 or 0 under the record's key and clears that switch's cache.
    static void SetSetting(Setting target, bool value);

    /// Cached reads of the three switches (filled on first read).
    static bool Sound();
    static bool Vibration();
    static bool Notifications();

    /// Empties the three caches (tests, and code that wrote the keys by other means).
    static void ResetCache();

  private:
    static std::array<SettingBase, 3>& Settings();
    static bool Cached(std::optional<bool>& cache, Setting s);
};

} // namespace TamselExtra
