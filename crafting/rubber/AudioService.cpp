/*
 * Picks one sound entry at creation and plays it on request at a varying pitch, dropping requests
 * that come too soon after the last accepted one.
 */
#include "crafting/rubber/AudioService.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

void AudioService::AudioData::RegisterFields(engine::TypeBuilder<AudioData>& t)
{
    t.Field("m_audioClip", &AudioData::m_audioClip);
    t.Field("m_pitchRange", &AudioData::m_pitchRange);
}

void AudioService::RegisterFields(engine::TypeBuilder<AudioService>& t)
{
    t.Field("m_possibleDatas", &AudioService::m_possibleDatas);
    t.Field("m_audioSource", &AudioService::m_audioSource);
    t.Field("m_delay", &AudioService::m_delay);
    t.Method("PlayCutSound", &AudioService::PlayCutSound);
}

void AudioService::OnCreate()
{
    const int count = static_cast<int>(m_possibleDatas.size());
    m_currentData = count > 0 ? engine::Random::Shared().Range(0, count) : -1;
}

const AudioService::AudioData* AudioService::CurrentData() const
{
    // The index is checked on each call, so an empty list (index -1) or one shortened after
    // creation gives null instead of a read past the end.
    if (m_currentData < 0 || m_currentData >= static_cast<int>(m_possibleDatas.size()))
        return nullptr;
    return &m_possibleDatas[static_cast<size_t>(m_currentData)];
}

void AudioService::PlayCutSound()
{
    const AudioData* data = CurrentData();
    if (!data || !m_audioSource)
        return;
    const float now = engine::Time::TimeSinceStart();
    // With a delay of 0.1, a call at 2.05 after one at 2.0 is dropped without restarting the wait,
    // so a call at 2.11 plays.
    if (!(now > m_lastTime + m_delay))
        return;
    m_audioSource->SetPitch(engine::Random::Shared().Range(data->m_pitchRange.x, data->m_pitchRange.y));
    if (data->AudioClip())
        m_audioSource->PlayOneShot(data->AudioClip());
    m_lastTime = now;
    ++m_playedCount;
}
