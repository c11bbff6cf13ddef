/*
 * Keeps the on/off switches in engine preferences and answers repeated reads from one optional per
 * switch. A first read finds the switch's record, takes the stored integer through the record's
 * key and fills the optional. A write stores the integer and then runs the record's callback,
 * which empties that optional again.
 */
#include "toolkit/collections/GameSettings.h"

#include "engine/platform/Preferences.h"

namespace TamselExtra
{
namespace
{
std::optional<bool> _cch_sound;
std::optional<bool> _cch_vibration;
std::optional<bool> _cch_notifications;
} // namespace

std::array<GameSettings::SettingBase, 3>& GameSettings::Settings()
{
    static std::array<SettingBase, 3> settings = {
        SettingBase{Setting::Sound, "SOUND", true, [] { _cch_sound.reset(); }},
        SettingBase{Setting::Vibration, "VIBRATION", true, [] { _cch_vibration.reset(); }},
        SettingBase{Setting::Notifications, "NOTIFICATIONS", true, [] { _cch_notifications.reset(); }},
    };
    return settings;
}

const GameSettings::SettingBase* GameSettings::GetSetting(Setting type)
{
    for (const SettingBase& s : Settings())
        if (s.target == type)
            return &s;
    return nullptr;
}

bool GameSettings::GetSettingBool(Setting target, bool defaultValue)
{
    const SettingBase* s = GetSetting(target);
    if (!s)
        return defaultValue;
    // Any stored integer above 0 reads as on, so 2 is true while 0 and -1 are false.
    return engine::Preferences::GetInt(s->Key(), s->defaultValue ? 1 : 0) > 0;
}

void GameSettings::SetSetting(Setting target, bool value)
{
    const SettingBase* s = GetSetting(target);
    if (!s)
        return;
    // The store comes before the callback, so the first read after the cache is emptied already
    // finds the new value.
    engine::Preferences::SetInt(s->Key(), value ? 1 : 0);
    if (s->onChanged)
        s->onChanged();
}

bool GameSettings::Cached(std::optional<bool>& cache, Setting s)
{
    // Tests whether a value was cached, not what it is: a cached false is returned without another
    // preference read.
    if (!cache)
        cache = GetSettingBool(s, true);
    return *cache;
}

bool GameSettings::Sound()
{
    return Cached(_cch_sound, Setting::Sound);
}
bool GameSettings::Vibration()
{
    return Cached(_cch_vibration, Setting::Vibration);
}
bool GameSettings::Notifications()
{
    return Cached(_cch_notifications, Setting::Notifications);
}

void GameSettings::ResetCache()
{
    _cch_sound.reset();
    _cch_vibration.reset();
    _cch_notifications.reset();
}

} // namespace TamselExtra
