#pragma once

#include <memory>
#include <string>

namespace engine
{

class AudioMixer;

/// Where the mix goes. One small file per backend.
class AudioBackend
{
  public:
    virtual ~AudioBackend() = default;
    /// "SDL2", "Silent".
    virtual const char* Name() const = 0;
    /// True when the backend needs the frame to move the voices on (no device callback does it).
    virtual bool AdvancesWithFrame() const = 0;
};

/// The backend without output: voices advance with the frame.
std::unique_ptr<AudioBackend> CreateSilentAudioBackend();
/// Opens the SDL2 audio device at `rate` stereo; null with `error` set when it cannot be opened.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend(AudioMixer& mixer, int rate, std::string& error);

} // namespace engine
