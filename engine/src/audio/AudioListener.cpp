/*
 * Holds the master volume and the pause flag as process-wide atomics, so the audio device callback
 * can read them without a lock. Pausing leaves the stored volume untouched, ready for the resume.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

namespace engine
{
namespace
{
std::atomic<float> g_volume{1.f};
std::atomic<bool> g_paused{false};
} // namespace

float AudioListener::Volume()
{
    return g_volume.load();
}

void AudioListener::SetVolume(float volume)
{
    g_volume.store(std::clamp(volume, 0.f, 1.f));
}

bool AudioListener::Paused()
{
    return g_paused.load();
}

void AudioListener::SetPaused(bool paused)
{
    g_paused.store(paused);
}

float AudioListener::EffectiveVolume()
{
    return g_paused.load() ? 0.f : g_volume.load();
}

} // namespace engine
