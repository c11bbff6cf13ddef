/*
 * Routes the game's sound requests to two audio sources: PlayMusic drives the loop, PlaySfx the
 * effects, and each named effect method passes its own clip to PlaySfx. OnCreate has to store an
 * object in s_instance before Instance() can hand it out, and OnStart applies the stored switches
 * before it starts the background music. Silence is a matter of mute flags: MuteAll sets both
 * without touching the settings, and ToggleOnOff or ResumeAll sets them again from the settings.
 */
#include "core/sound/SoundManager.h"

#include "core/reflection/FieldIdentifierAttribute.h"
#include "core/settings/Settings.h"
#include "core/utils/Logger.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Console.h"
#include "engine/object/SceneObject.h"
#include "services/ads/Mediation.h"

namespace
{
engine::Ref<SoundManager> s_instance;

constexpr const char* NoClip = "No audio clip!!!";
} // namespace

SoundManager* SoundManager::Instance()
{
    return s_instance.Get();
}

void SoundManager::OnCreate()
{
    // The first manager wins. A later one returns before the assignment and before
    // KeepAcrossLoads, so Instance() keeps pointing at the first and the copy is not carried into
    // the next scene from here.
    if (s_instance)
    {
        Logger::Error("SoundManager should be singleton");
        return;
    }
    s_instance = this;
    engine::SceneObject::KeepAcrossLoads(GetSceneObject());
}

void SoundManager::OnStart()
{
    // The switches come first, so with music turned off the background track starts already muted.
    ToggleOnOff();
    // An unset background is allowed; the test avoids the error line PlayMusic writes for a null
    // clip.
    if (background)
        PlayMusic(background.Get());
}

void SoundManager::PlayMusic(engine::AudioClip* clip)
{
    // The clip is tested before the source because the warning about a missing source reads the
    // clip's name.
    if (!clip)
    {
        engine::Console::LogError(NoClip);
        return;
    }
    engine::AudioSource* source = music.Get();
    if (!source)
    {
        engine::Console::LogWarning("SoundManager: no music source to play " + clip->Name());
        return;
    }
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
}

void SoundManager::PlaySfx(engine::AudioClip* clip)
{
    if (!clip)
    {
        engine::Console::LogError(NoClip);
        return;
    }
    engine::AudioSource* source = sfx.Get();
    if (!source)
    {
        engine::Console::LogWarning("SoundManager: no effects source to play " + clip->Name());
        return;
    }
    // The clip goes with the call instead of through SetClip, so one effect does not replace
    // another on the source.
    source->PlayOneShot(clip);
}

void SoundManager::ToggleOnOff()
{
    // The switches are read at the moment of the call, so a changed setting has no effect here
    // until the next call. With music off and effects on, the music source gets SetMute(true) and
    // the effects source SetMute(false).
    if (engine::AudioSource* m = music.Get())
        m->SetMute(!Velmar::Settings::MusicEnabled());
    if (engine::AudioSource* s = sfx.Get())
        s->SetMute(!Velmar::Settings::SfxEnabled());
}

void SoundManager::ResumeAll()
{
    // Goes back to the stored switches instead of unmuting both sources, so music the player
    // turned off stays off after a MuteAll.
    ToggleOnOff();
}

void SoundManager::MuteAll()
{
    if (engine::AudioSource* m = music.Get())
        m->SetMute(true);
    if (engine::AudioSource* s = sfx.Get())
        s->SetMute(true);
}

void SoundManager::PlayButtonSound()
{
    // An unassigned clip reaches PlaySfx as null and ends as its error line, so the named methods
    // need no test of their own.
    PlaySfx(button.Get());
}
void SoundManager::PlayCoindSound()
{
    PlaySfx(collect_coin.Get());
}
void SoundManager::PlayGemSound()
{
    PlaySfx(collect_gem.Get());
}
void SoundManager::PlayUpgradeButtonSound()
{
    PlaySfx(upgrade_button.Get());
}
void SoundManager::PlayPowerupSound()
{
    PlaySfx(powerup_success.Get());
}
void SoundManager::PlayPopupSound()
{
    PlaySfx(popup.Get());
}
void SoundManager::PlayLightBulbEnter()
{
    PlaySfx(light_bulb_enter.Get());
}
void SoundManager::PlayHouseUnlockedSound()
{
    PlaySfx(house_appear.Get());
}
void SoundManager::PlayHouseLitSound()
{
    PlaySfx(house_success.Get());
}
void SoundManager::PlaySpinSound()
{
    PlaySfx(spin.Get());
}
void SoundManager::PlaySpinFinishSound()
{
    PlaySfx(spinFinish.Get());
}

void SoundManager::RegisterFields(engine::TypeBuilder<SoundManager>& t)
{
    // The tag marks the effect clips as selectable by name; music, sfx and background go without
    // it.
    const char* tag = FieldIdentifierAttribute::TagName;
    t.Field("music", &SoundManager::music);
    t.Field("sfx", &SoundManager::sfx);
    t.Field("background", &SoundManager::background);
    t.Field("button", &SoundManager::button).Tag(tag);
    t.Field("collect_coin", &SoundManager::collect_coin).Tag(tag);
    t.Field("collect_gem", &SoundManager::collect_gem).Tag(tag);
    t.Field("upgrade_button", &SoundManager::upgrade_button).Tag(tag);
    t.Field("powerup_success", &SoundManager::powerup_success).Tag(tag);
    t.Field("popup", &SoundManager::popup).Tag(tag);
    t.Field("light_bulb_enter", &SoundManager::light_bulb_enter).Tag(tag);
    t.Field("house_appear", &SoundManager::house_appear).Tag(tag);
    t.Field("house_success", &SoundManager::house_success).Tag(tag);
    t.Field("spin", &SoundManager::spin).Tag(tag);
    t.Field("spinFinish", &SoundManager::spinFinish).Tag(tag);
    t.Method("PlayMusic", &SoundManager::PlayMusic);
    t.Method("PlaySfx", &SoundManager::PlaySfx);
    t.Method("ToggleOnOff", &SoundManager::ToggleOnOff);
    t.Method("ResumeAll", &SoundManager::ResumeAll);
    t.Method("MuteAll", &SoundManager::MuteAll);
    t.Method("PlayButtonSound", &SoundManager::PlayButtonSound);
    t.Method("PlayCoindSound", &SoundManager::PlayCoindSound);
    t.Method("PlayGemSound", &SoundManager::PlayGemSound);
    t.Method("PlayUpgradeButtonSound", &SoundManager::PlayUpgradeButtonSound);
    t.Method("PlayPowerupSound", &SoundManager::PlayPowerupSound);
    t.Method("PlayPopupSound", &SoundManager::PlayPopupSound);
    t.Method("PlayLightBulbEnter", &SoundManager::PlayLightBulbEnter);
    t.Method("PlayHouseUnlockedSound", &SoundManager::PlayHouseUnlockedSound);
    t.Method("PlayHouseLitSound", &SoundManager::PlayHouseLitSound);
    t.Method("PlaySpinSound", &SoundManager::PlaySpinSound);
    t.Method("PlaySpinFinishSound", &SoundManager::PlaySpinFinishSound);
}

void SoundManager::OnEnable()
{
    // The lambda captures this, so the token has to be kept: OnDisable needs it to end the
    // subscription before the object goes away.
    m_adShownToken = Mediation::OnAdShown().Subscribe([this](Mediation::AdType type)
                                                      { OnAdShown(static_cast<int>(type)); });
    m_adDismissedToken = Mediation::OnAdDismissed().Subscribe([this](Mediation::AdType type)
                                                              { OnAdDismissed(static_cast<int>(type)); });
}

void SoundManager::OnDisable()
{
    Mediation::OnAdShown().Unsubscribe(m_adShownToken);
    Mediation::OnAdDismissed().Unsubscribe(m_adDismissedToken);
    // Zero is the tokens' initial value, so a disabled manager holds no stale token.
    m_adShownToken = 0;
    m_adDismissedToken = 0;
}

void SoundManager::OnAdShown(int) {}

void SoundManager::OnAdDismissed(int) {}
