#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <vector>

namespace engine
{

class AudioClip;

/// Plays clips on its object: one main clip (Play, Stop, Time) and any number of overlapping one-shots.
/// Volume, pitch and mute apply to all of them at once (a volume change drops a one-shot's own scale); muting
/// silences without stopping, so the position keeps moving. Playback runs on unscaled time (the engine's time
/// scale does not change it). Destroying or disabling the component stops its sounds.
class AudioSource : public Component
{
  public:
    AudioSource() = default;
    ~AudioSource() override;

    /// The main clip (null when none or destroyed).
    AudioClip* Clip() const { return m_clip.Get(); }
    /// Sets the main clip; a playing main clip stops.
    void SetClip(AudioClip* clip);
    /// True: the main clip repeats.
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    /// Volume 0..1 (clamped).
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    /// Playback speed and pitch factor (1 normal; clamped to 0..3).
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    /// True silences every sound of the source while they keep playing.
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    /// True: Play runs when the component is first enabled.
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    /// Plays the main clip from the start (restarts it when playing). Without a clip: a warning.
    void Play();
    /// Plays a clip once on top of whatever plays; `volumeScale` multiplies the volume. Null: a warning.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.f);
    /// Stops the main clip and the one-shots.
    void Stop();
    /// Holds the main clip where it is; UnPause resumes it.
    void Pause();
    void UnPause();
    /// True while the main clip or a one-shot plays (paused counts as not playing).
    bool IsPlaying() const;
    /// Seconds into the main clip (0 when it is not playing).
    float Time() const;
    /// Moves the main clip to seconds (clamped to its length).
    void SetTime(float seconds);
    /// Number of one-shots still sounding.
    int OneShotCount() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void StopAll();

    Ref<AudioClip> m_clip;
    uint64_t m_voice = 0;
    float m_volume = 1.f;
    float m_pitch = 1.f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
};

} // namespace engine
