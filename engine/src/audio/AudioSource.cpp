/*
 * Controls playback for one component by creating and changing voices in the shared AudioMixer.
 * Play keeps the id of its voice in m_voice, the main voice, while PlayOneShot adds voices that
 * are known only by their owner, this component's instance id. Pause, SetLoop and SetTime
 * therefore reach the main voice alone; volume, pitch, mute and stopping go to all voices of the
 * owner. Starting a sound also ensures the end-of-frame hook that updates audio and drops finished
 * voices.
 */
#include "engine/audio/AudioSource.h"

#include "audio/AudioMixer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "frame/FrameHook.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{

FrameHook& Hook()
{
    static FrameHook hook;
    return hook;
}

void EnsureHook()
{
    if (Hook().Ensure(FrameStage::EndOfFrame,
                      []
                      {
                          Audio::Update(engine::Time::UnscaledDeltaTime());
                          // After this, an m_voice may name a voice that is gone. Change and Get
                          // then just return false, so the sources need no notice.
                          AudioMixer::Instance().Prune();
                      }))
        AudioMixer::Instance().Clear(); // voices of a run before an engine reset
}

std::string OwnerName(const Component& c)
{
    return c.GetSceneObject() ? c.GetSceneObject()->Name() : std::string();
}

} // namespace

AudioSource::~AudioSource()
{
    // The mixer owns the voices and would play them on after the component is gone.
    AudioMixer::Instance().RemoveOwner(InstanceId());
}

void AudioSource::SetClip(AudioClip* clip)
{
    if (m_clip.Get() == clip)
        return;
    if (m_voice)
        AudioMixer::Instance().Remove(m_voice);
    // Zero means no main voice, as mixer ids start at 1. One-shots already playing are left alone.
    m_voice = 0;
    m_clip = Ref<AudioClip>(clip);
}

void AudioSource::SetLoop(bool loop)
{
    m_loop = loop;
    if (m_voice)
        AudioMixer::Instance().Change(m_voice, [loop](AudioMixer::Voice& v) { v.loop = loop; });
}

void AudioSource::SetVolume(float volume)
{
    // std::clamp lets NaN through, so non-finite values are caught first: here they become
    // silence, and in SetPitch normal speed.
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    const float base = m_volume;
    AudioMixer::Instance().ChangeOwner(InstanceId(), [base](AudioMixer::Voice& v) { v.volume = base; });
}

void AudioSource::SetPitch(float pitch)
{
    m_pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.f, 3.f) : 1.f;
    const float p = m_pitch;
    AudioMixer::Instance().ChangeOwner(InstanceId(), [p](AudioMixer::Voice& v) { v.pitch = p; });
}

void AudioSource::SetMute(bool mute)
{
    m_mute = mute;
    AudioMixer::Instance().ChangeOwner(InstanceId(), [mute](AudioMixer::Voice& v) { v.muted = mute; });
}

void AudioSource::Play()
{
    AudioClip* clip = m_clip.Get();
    if (!clip)
    {
        Console::LogWarning(Format("AudioSource.Play on '{0}': no clip", OwnerName(*this)));
        return;
    }
    EnsureHook();
    // Playing again restarts the sound: the old main voice goes and a new one begins at position
    // 0. One-shots keep playing.
    if (m_voice)
        AudioMixer::Instance().Remove(m_voice);
    AudioMixer::Voice v;
    v.owner = InstanceId();
    // The voice shares ownership of the samples, so they stay alive for as long as it plays.
    v.samples = clip->Samples();
    v.channels = clip->Channels();
    v.volume = m_volume;
    v.pitch = m_pitch;
    v.loop = m_loop;
    v.muted = m_mute;
    m_voice = AudioMixer::Instance().Add(std::move(v));
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    if (!clip)
    {
        Console::LogWarning(Format("AudioSource.PlayOneShot on '{0}': no clip", OwnerName(*this)));
        return;
    }
    EnsureHook();
    AudioMixer::Voice v;
    v.owner = InstanceId();
    v.samples = clip->Samples();
    v.channels = clip->Channels();
    // The scale works on top of the source's volume: 0.5 with a scale of 0.5 starts the voice at
    // 0.25.
    v.volume = m_volume * std::clamp(volumeScale, 0.f, 1.f);
    v.pitch = m_pitch;
    v.muted = m_mute;
    AudioMixer::Instance().Add(std::move(v));
}

void AudioSource::Stop()
{
    StopAll();
}

void AudioSource::StopAll()
{
    AudioMixer::Instance().RemoveOwner(InstanceId());
    m_voice = 0;
}

void AudioSource::Pause()
{
    if (m_voice)
        AudioMixer::Instance().Change(m_voice, [](AudioMixer::Voice& v) { v.paused = true; });
}

void AudioSource::UnPause()
{
    if (m_voice)
        AudioMixer::Instance().Change(m_voice, [](AudioMixer::Voice& v) { v.paused = false; });
}

bool AudioSource::IsPlaying() const
{
    AudioMixer::Voice v;
    // A finished voice can still be in the mixer until the end of the frame, so being found is not
    // enough.
    if (m_voice && AudioMixer::Instance().Get(m_voice, v) && !v.finished && !v.paused)
        return true;
    return OneShotCount() > 0;
}

float AudioSource::Time() const
{
    AudioMixer::Voice v;
    if (!m_voice || !AudioMixer::Instance().Get(m_voice, v) || v.finished)
        return 0.f;
    // Position counts frames at the output rate: at 48000, position 24000 is 0.5 seconds.
    return static_cast<float>(v.position / static_cast<double>(Audio::OutputRate()));
}

void AudioSource::SetTime(float seconds)
{
    if (!m_voice)
        return;
    AudioMixer::Instance().Change(
        m_voice,
        [seconds](AudioMixer::Voice& v)
        {
            const double length =
                v.samples ? static_cast<double>(v.samples->size() / static_cast<size_t>(v.channels)) : 0.0;
            // A time past the end lands on the length, where the next step finishes the voice or
            // wraps it if it loops.
            v.position = std::clamp(static_cast<double>(seconds) * Audio::OutputRate(), 0.0, length);
        });
}

int AudioSource::OneShotCount() const
{
    int n = 0;
    const uint64_t main = m_voice;
    // Changes nothing; ChangeOwner is used here to visit the owner's voices under the mixer's
    // lock. With no main voice, main is 0 and excludes none.
    AudioMixer::Instance().ChangeOwner(InstanceId(),
                                       [&n, main](AudioMixer::Voice& v)
                                       {
                                           if (v.id != main && !v.finished)
                                               ++n;
                                       });
    return n;
}

void AudioSource::OnEnable()
{
    if (m_playOnAwake && m_clip)
        Play();
}

void AudioSource::OnDisable()
{
    StopAll();
}

} // namespace engine
