#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <cstdint>

namespace engine
{
class AudioClip;
class AudioSource;
template <typename T> class TypeBuilder;
} // namespace engine

/// The application's one sound player: a looping music source, a source for overlapping effects and
/// a fixed set of named clips. Both sources follow the music and effects switches of the stored
/// settings; muting keeps a source playing, so the music keeps its position. The first manager
/// created is the instance and is kept across scene loads; a later copy stays an ordinary object.
class SoundManager : public engine::Component
{
  public:
    /// Plays the background music, looping.
    engine::Ref<engine::AudioSource> music;
    /// Plays effects as one-shots.
    engine::Ref<engine::AudioSource> sfx;
    /// Music started at the first frame.
    engine::Ref<engine::AudioClip> background;
    /// Effect clips, selectable by field name.
    engine::Ref<engine::AudioClip> button;
    engine::Ref<engine::AudioClip> collect_coin;
    engine::Ref<engine::AudioClip> collect_gem;
    engine::Ref<engine::AudioClip> upgrade_button;
    engine::Ref<engine::AudioClip> powerup_success;
    engine::Ref<engine::AudioClip> popup;
    engine::Ref<engine::AudioClip> light_bulb_enter;
    engine::Ref<engine::AudioClip> house_appear;
    engine::Ref<engine::AudioClip> house_success;
    engine::Ref<engine::AudioClip> spin;
    engine::Ref<engine::AudioClip> spinFinish;

    /// The registered manager; null before the first one is created or once it is destroyed.
    static SoundManager* Instance();

    /// Sets the clip on the music source, loops it and starts it; a null clip is an error line.
    void PlayMusic(engine::AudioClip* clip);
    /// Plays the clip once on the effects source; a null clip is an error line.
    void PlaySfx(engine::AudioClip* clip);
    /// Mutes the music unless the music switch is on, the effects unless the effects switch is on.
    void ToggleOnOff();
    /// Same as ToggleOnOff.
    void ResumeAll();
    /// Mutes both sources.
    void MuteAll();

    /// One effect each (targets of scene events).
    void PlayButtonSound();
    void PlayCoindSound();
    void PlayGemSound();
    void PlayUpgradeButtonSound();
    void PlayPowerupSound();
    void PlayPopupSound();
    void PlayLightBulbEnter();
    void PlayHouseUnlockedSound();
    void PlayHouseLitSound();
    void PlaySpinSound();
    void PlaySpinFinishSound();

    static void RegisterFields(engine::TypeBuilder<SoundManager>& t);

  protected:
    void OnCreate() override;
    void OnStart() override;
    /// While enabled the manager follows the ads facade's shown and dismissed events; ads leave the
    /// game's sounds as they are.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnAdShown(int adType);
    void OnAdDismissed(int adType);

    uint64_t m_adShownToken = 0;
    uint64_t m_adDismissedToken = 0;
};
