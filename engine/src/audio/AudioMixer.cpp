/*
 * Keeps the list of playing voices and turns it into stereo output. Sources add and change voices
 * by id or by owner, while either Mix or Advance moves them on through the shared Step. Each
 * public operation on the list takes the same mutex, so a device callback sees a voice before or
 * after a change, not halfway. A voice that reaches its end is only marked finished; it stays in
 * the list until Prune, Remove, RemoveOwner or Clear takes it out.
 */
#include "audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine
{

AudioMixer& AudioMixer::Instance()
{
    static AudioMixer mixer;
    return mixer;
}

uint64_t AudioMixer::Add(Voice voice)
{
    std::lock_guard lock(m_mutex);
    voice.id = m_nextId++;
    m_voices.push_back(std::move(voice));
    return m_voices.back().id;
}

void AudioMixer::Remove(uint64_t id)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::RemoveOwner(uint64_t owner)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [owner](const Voice& v) { return v.owner == owner; });
}

bool AudioMixer::Get(uint64_t id, Voice& out) const
{
    std::lock_guard lock(m_mutex);
    for (const Voice& v : m_voices)
        if (v.id == id)
        {
            out = v;
            return true;
        }
    return false;
}

void AudioMixer::Prune()
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [](const Voice& v) { return v.finished; });
}

int AudioMixer::Count() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_voices.size());
}

void AudioMixer::Clear()
{
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

// Takes no lock itself: Advance and Mix call it with the mutex already held, and the mutex is not
// recursive.
void AudioMixer::Step(Voice& v, double frames)
{
    if (v.paused || v.finished)
        return;
    const double length =
        v.samples ? static_cast<double>(v.samples->size() / static_cast<size_t>(v.channels)) : 0.0;
    v.position += frames * static_cast<double>(v.pitch);
    if (v.position < length)
        return;
    // The overshoot is kept when looping: with length 100, position 99.5 and pitch 1.5, one frame
    // gives 101, which wraps to 1.
    if (v.loop && length > 0.0)
        v.position = std::fmod(v.position, length);
    else
    {
        v.position = length;
        v.finished = true;
    }
}

void AudioMixer::Advance(double frames)
{
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
        Step(v, frames);
}

void AudioMixer::Mix(float* out, int frames, float masterVolume)
{
    // Voices are added on top of each other below, so the buffer must start at zero.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices)
    {
        if (v.paused || v.finished || !v.samples || v.samples->empty())
            continue;
        const auto& s = *v.samples;
        const size_t length = s.size() / static_cast<size_t>(v.channels);
        const float gain = v.muted ? 0.f : v.volume * masterVolume;
        for (int f = 0; f < frames && !v.finished; ++f)
        {
            // At zero gain the sampling is skipped, but Step still runs.
            if (gain > 0.f)
            {
                const size_t i0 = std::min(length - 1, static_cast<size_t>(v.position));
                size_t i1 = i0 + 1;
                // The last frame blends towards the first one in a loop, and otherwise towards
                // itself.
                if (i1 >= length)
                    i1 = v.loop ? 0 : length - 1;
                // Position 2.25 gives 75% of frame 2 and 25% of frame 3.
                const float w = static_cast<float>(v.position - std::floor(v.position));
                for (int c = 0; c < 2; ++c)
                {
                    // A mono voice feeds its one channel to both outputs.
                    const size_t ch = v.channels == 2 ? static_cast<size_t>(c) : 0;
                    const float a = s[i0 * static_cast<size_t>(v.channels) + ch];
                    const float b = s[i1 * static_cast<size_t>(v.channels) + ch];
                    out[f * 2 + c] += (a + (b - a) * w) * gain;
                }
            }
            Step(v, 1.0);
        }
    }
    // Several loud voices can add up beyond the output range.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.f, 1.f);
}

} // namespace engine
