/*
 * Opens an SDL audio device that pulls its sound from the mixer. SDL calls Callback whenever it
 * needs more samples, and the mixer fills the buffer and moves the voices on, so the frame must
 * not advance them too. The mixer is held by plain pointer and must outlive the device.
 */
#include "audio/backends/AudioBackend.h"

#include "audio/AudioMixer.h"
#include "engine/audio/AudioListener.h"

#include "platform/LibSdl.h"

namespace engine
{
namespace
{

class SdlAudioBackend final : public AudioBackend
{
  public:
    // The mixer reaches the callback as SDL's user data, so the backend keeps only the device.
    explicit SdlAudioBackend(SDL_AudioDeviceID device) : m_device(device) {}
    ~SdlAudioBackend() override
    {
        // Closing the device ends the callbacks, so it comes before the subsystem is shut down.
        Sdl().SDL_CloseAudioDevice(m_device);
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* Name() const override { return "SDL2"; }
    bool AdvancesWithFrame() const override { return false; }

    static void Callback(void* user, Uint8* stream, int bytes)
    {
        auto* mixer = static_cast<AudioMixer*>(user);
        // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
        mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)),
                   AudioListener::EffectiveVolume());
    }

  private:
    SDL_AudioDeviceID m_device;
};

} // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend(AudioMixer& mixer, int rate, std::string& error)
{
    if (!LibSdl::Get(&error))
        return nullptr;
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = Sdl().SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID device = Sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0)
    {
        error = Sdl().SDL_GetError();
        // Balances the successful init above, since no backend object exists to do it.
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callback starts only after this.
    Sdl().SDL_PauseAudioDevice(device, 0);
    return std::make_unique<SdlAudioBackend>(device);
}

} // namespace engine
