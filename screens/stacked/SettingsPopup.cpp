/*
 * Exposes three stored switches as bindable properties and lets the UI flip them. A toggle writes
 * the inverted value to Velmar::Settings and then notifies the data subscribers; the two audio
 * toggles finish with the sound manager. The popup keeps no copy of the switches, so its getters
 * read the settings on every call.
 */
#include "screens/stacked/SettingsPopup.h"

#include "core/binding/DataProviderExtension.h"
#include "core/settings/Settings.h"
#include "core/sound/SoundManager.h"
#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "screens/stacked/AbstractPopupController.h"
#include "screens/stacked/GameInfoPopup.h"

bool SettingsPopup::SfxEnabled() const
{
    return Velmar::Settings::SfxEnabled();
}

bool SettingsPopup::MusicEnabled() const
{
    return Velmar::Settings::MusicEnabled();
}

bool SettingsPopup::VibrateEnabled() const
{
    return Velmar::Settings::VibrateEnabled();
}

const engine::TypeInfo* SettingsPopup::GetDataType() const
{
    return engine::TypeRegistry::TypeOf(*this);
}

// The payload is a reference made from the instance id, not the three values themselves.
engine::Value SettingsPopup::GetData() const
{
    return engine::Value::Reference(InstanceId());
}

void SettingsPopup::RaiseChanged()
{
    // With no subscribers, neither the filters nor the payload is built.
    if (m_changed.Count() == 0)
        return;
    const int flags = DataProviderExtension::GetFilters(*this, BindingFilters());
    m_changed.Invoke(this, flags, GetData());
}

void SettingsPopup::ToggleSfx()
{
    // The setting must change before the notice, or a handler that reads SfxEnabled would still
    // get the old value.
    Velmar::Settings::SetSfxEnabled(!Velmar::Settings::SfxEnabled());
    RaiseChanged();
    if (SoundManager* sound = SoundManager::Instance())
        sound->ToggleOnOff();
}

void SettingsPopup::ToggleMusic()
{
    Velmar::Settings::SetMusicEnabled(!Velmar::Settings::MusicEnabled());
    RaiseChanged();
    // The same ToggleOnOff call as for effects, with no argument saying which switch changed.
    // Without a sound manager the new setting still stands.
    if (SoundManager* sound = SoundManager::Instance())
        sound->ToggleOnOff();
}

void SettingsPopup::ToggleVibrate()
{
    Velmar::Settings::SetVibrateEnabled(!Velmar::Settings::VibrateEnabled());
    RaiseChanged();
}

void SettingsPopup::ShowGameInfoPopup()
{
    if (AbstractPopupController* controller = AbstractPopupController::AnyController())
        controller->Show<GameInfoPopup>(true, engine::Value(), false, true);
}

void SettingsPopup::RegisterFields(engine::TypeBuilder<SettingsPopup>& t)
{
    t.Property("SfxEnabled", &SettingsPopup::SfxEnabled);
    t.Property("MusicEnabled", &SettingsPopup::MusicEnabled);
    t.Property("VibrateEnabled", &SettingsPopup::VibrateEnabled);
    t.Method("ToggleSfx", &SettingsPopup::ToggleSfx);
    t.Method("ToggleMusic", &SettingsPopup::ToggleMusic);
    t.Method("ToggleVibrate", &SettingsPopup::ToggleVibrate);
    t.Method("ShowGameInfoPopup", &SettingsPopup::ShowGameInfoPopup);
}
