#pragma once

#include "engine/content/Asset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Sound data: interleaved float samples (-1..1) at the audio output rate, mono or stereo. Loaded from
/// PCM WAV files (8 or 16 bit, mono or stereo, any rate: resampled to Audio::OutputRate() at load).
class AudioClip : public Asset
{
  public:
    AudioClip() = default;

    /// Reads a WAV file; false with an error line (and `out` unchanged) when it cannot be read or parsed.
    static bool TryLoadWav(const std::string& path, AudioClip& out);
    /// Parses WAV bytes; `source` names them in error lines. False (with an error line) on bad data.
    static bool TryParseWav(const uint8_t* data, size_t size, std::string_view source, AudioClip& out);
    /// Makes a clip from samples at a rate (resampled to the output rate); `channels` is 1 or 2.
    static std::unique_ptr<AudioClip> FromSamples(std::string_view name, std::vector<float> interleaved,
                                                  int channels, int rate);

    /// Seconds of sound.
    float Length() const;
    /// Sample frames (one sample per channel each).
    size_t FrameCount() const;
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return m_channels; }
    /// Frames per second of the stored samples (the output rate at load).
    int Frequency() const { return m_rate; }
    /// Frames per second of the file before resampling.
    int SourceFrequency() const { return m_sourceRate; }
    /// The samples, shared with the voices that play them (never null).
    const std::shared_ptr<const std::vector<float>>& Samples() const { return m_samples; }

  private:
    void Assign(std::vector<float> interleaved, int channels, int sourceRate);

    std::shared_ptr<const std::vector<float>> m_samples = std::make_shared<const std::vector<float>>();
    int m_channels = 1;
    int m_rate = 48000;
    int m_sourceRate = 48000;
};

} // namespace engine
