/*
 * Chooses between a real sound device and a silent backend, and moves the shared mixer forward by
 * frame time when the backend in use calls for it.
 */
#include "engine/audio/Audio.h"

#include "audio/AudioMixer.h"
#include "audio/backends/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

namespace engine
{
namespace
{

constexpr int Rate = 48000;

std::unique_ptr<AudioBackend>& Backend()
{
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

// Falls back to a silent backend on first use, so callers may come before Initialize.
AudioBackend& Current()
{
    auto& b = Backend();
    if (!b)
        b = CreateSilentAudioBackend();
    return *b;
}

} // namespace

int Audio::OutputRate()
{
    return Rate;
}

bool Audio::Initialize(bool useDevice)
{
    auto& b = Backend();
    // Frees the old backend before a new one is opened.
    b.reset();
    if (useDevice)
    {
        std::string error;
        b = CreateSdlAudioBackend(AudioMixer::Instance(), Rate, error);
        if (b)
            return true;
        Console::LogWarning(
            Format("Audio: the sound device cannot be opened ({0}); playing silently", error));
    }
    b = CreateSilentAudioBackend();
    return false;
}

void Audio::Shutdown()
{
    Backend() = CreateSilentAudioBackend();
}

std::string Audio::BackendName()
{
    return Current().Name();
}

bool Audio::IsDeviceOpen()
{
    return !Current().AdvancesWithFrame();
}

int Audio::VoiceCount()
{
    return AudioMixer::Instance().Count();
}

void Audio::Reset()
{
    // The backend goes first, so no device plays from the mixer while it is cleared.
    Shutdown();
    AudioMixer::Instance().Clear();
    AudioListener::SetVolume(1.f);
    AudioListener::SetPaused(false);
}

// For 0.02 seconds the mixer advances 960 sample frames; zero or negative time is ignored.
void Audio::Update(float unscaledSeconds)
{
    if (Current().AdvancesWithFrame() && unscaledSeconds > 0.f)
        AudioMixer::Instance().Advance(static_cast<double>(unscaledSeconds) * Rate);
}

} // namespace engine
