/*
 * Exposes the static accessors of Velmar::Settings to bindings by name. RegisterSettingsMembers
 * supplies the member list when the type is registered, and GetDataType later fetches that type
 * from the registry.
 */
#include "core/sound/SettingDataProvider.h"

#include "core/settings/Settings.h"
#include "engine/content/TypeRegistry.h"

const engine::TypeInfo* SettingDataProvider::GetDataType() const
{
    return engine::TypeRegistry::TypeOf<Velmar::Settings>();
}

void SettingDataProvider::RegisterSettingsMembers(engine::TypeBuilder<Velmar::Settings>& t)
{
    using Velmar::Settings;
    t.StaticProperty("MusicEnabled", &Settings::MusicEnabled, &Settings::SetMusicEnabled);
    t.StaticProperty("SfxEnabled", &Settings::SfxEnabled, &Settings::SetSfxEnabled);
    // Going through the accessors keeps the cached vibration value in step with the stored one.
    t.StaticProperty("VibrateEnabled", &Settings::VibrateEnabled, &Settings::SetVibrateEnabled);
    t.StaticProperty("MusicVolume", &Settings::MusicVolume, &Settings::SetMusicVolume);
    t.StaticProperty("SfxVolume", &Settings::SfxVolume, &Settings::SetSfxVolume);
    t.StaticProperty("LaunchCount", &Settings::LaunchCount, &Settings::SetLaunchCount);
    // This property and the three after it are given no setter, as their values come from the
    // application itself.
    t.StaticProperty("VersionCode", &Settings::VersionCode);
    t.StaticProperty("VersionName", &Settings::VersionName);
    t.StaticProperty("VersionString", &Settings::VersionString);
    t.StaticProperty("IsDebugMode", &Settings::IsDebugMode);
}
