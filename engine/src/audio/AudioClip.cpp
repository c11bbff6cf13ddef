/*
 * Turns WAV bytes or ready-made float samples into clips at the engine's output rate. TryLoadWav
 * reads a file whole and passes it to TryParseWav, which walks the chunks, checks the format and
 * scales the samples to floats. Both that path and FromSamples end in Assign, which resamples if
 * needed and stores the result as shared, read-only data. Length and FrameCount therefore describe
 * the converted clip, not the source.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine
{
namespace
{

// Assembles the value byte by byte, lowest first, so neither alignment nor the host's byte order
// matters.
uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The result is always false, so a caller can log and give up in one return.
bool Fail(std::string_view source, std::string_view reason)
{
    Console::LogError(Format("AudioClip: cannot read WAV '{0}': {1}", source, reason));
    return false;
}

} // namespace

bool AudioClip::TryLoadWav(const std::string& path, AudioClip& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Fail(path, "the file cannot be opened");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return TryParseWav(bytes.data(), bytes.size(), path, out);
}

// The clip in out is assigned only at the very end, so a failure leaves its old contents intact.
bool AudioClip::TryParseWav(const uint8_t* data, size_t size, std::string_view source, AudioClip& out)
{
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(source, "not a RIFF/WAVE file");
    int channels = 0;
    int rate = 0;
    int bits = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t pos = 12;
    while (pos + 8 <= size)
    {
        const uint8_t* chunk = data + pos;
        const size_t length = ReadU32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (length < 16 || available < 16)
                return Fail(source, "the format chunk is too short");
            const uint16_t format = ReadU16(data + body);
            channels = ReadU16(data + body + 2);
            rate = static_cast<int>(ReadU32(data + body + 4));
            bits = ReadU16(data + body + 14);
            bool pcm = format == 1;
            if (format == 0xFFFE && length >= 40 && available >= 40)
                pcm = ReadU16(data + body + 24) == 1; // extensible: the sub-format's first field
            if (!pcm)
                return Fail(source, Format("format {0} is not PCM", static_cast<int>(format)));
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            samples = data + body;
            // A truncated file keeps the samples it has.
            sampleBytes = std::min(length, available);
        }
        // Compares with what is left, so an oversized length ends the walk before pos is moved.
        if (length > size - body)
            break;
        // Odd chunks carry a pad byte: a length of 5 moves on by 6.
        pos = body + length + (length & 1u);
    }
    // Checked after the walk, so the format chunk may come before or after the data.
    if (channels == 0)
        return Fail(source, "no format chunk");
    if (channels != 1 && channels != 2)
        return Fail(source, Format("{0} channels (only mono and stereo)", channels));
    if (bits != 8 && bits != 16)
        return Fail(source, Format("{0} bits per sample (only 8 and 16)", bits));
    // A 32-bit rate too large for int turns negative in the cast above and is refused here too.
    if (rate <= 0 || rate > 384000)
        return Fail(source, Format("sample rate {0}", rate));
    if (!samples)
        return Fail(source, "no data chunk");
    const size_t bytesPerFrame = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
    // Rounds down to whole frames: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2.
    const size_t frames = sampleBytes / bytesPerFrame;
    std::vector<float> interleaved(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < interleaved.size(); ++i)
    {
        // 8-bit samples are unsigned around 128, so 0, 128 and 255 become -1, 0 and about 0.992;
        // 16-bit ones are signed, and -32768 becomes -1.
        if (bits == 8)
            interleaved[i] = (static_cast<float>(samples[i]) - 128.f) / 128.f;
        else
            interleaved[i] = static_cast<float>(static_cast<int16_t>(ReadU16(samples + 2 * i))) / 32768.f;
    }
    out.Assign(std::move(interleaved), channels, rate);
    return true;
}

// Never returns null: a bad channel count logs an error and gives back a named clip without the
// samples. A rate below 1 is raised to 1.
std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string_view name, std::vector<float> interleaved,
                                                  int channels, int rate)
{
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    if (channels != 1 && channels != 2)
    {
        Console::LogError(Format("AudioClip '{0}': {1} channels (only mono and stereo); the clip is empty",
                                 name, channels));
        return clip;
    }
    clip->Assign(std::move(interleaved), channels, std::max(1, rate));
    return clip;
}

// The channel count must be at least 1, since it divides the sample count; the callers here check
// for 1 or 2 first.
void AudioClip::Assign(std::vector<float> interleaved, int channels, int sourceRate)
{
    const int outRate = Audio::OutputRate();
    m_channels = channels;
    m_sourceRate = sourceRate;
    m_rate = outRate;
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    if (sourceRate == outRate || frames == 0)
    {
        interleaved.resize(frames * static_cast<size_t>(channels));
        m_samples = std::make_shared<const std::vector<float>>(std::move(interleaved));
        return;
    }
    // Linear interpolation is enough for short game effects.
    const double ratio = static_cast<double>(sourceRate) / static_cast<double>(outRate);
    // From 24000 to 48000 the ratio is 0.5, so 100 frames become 200.
    const size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(frames) / ratio));
    std::vector<float> resampled(outFrames * static_cast<size_t>(channels));
    for (size_t f = 0; f < outFrames; ++f)
    {
        const double at = static_cast<double>(f) * ratio;
        // In that example output frame 3 sits at 1.5, halfway between frames 1 and 2; the last,
        // 199, sits at 99.5, where the clamp makes both neighbours frame 99.
        const size_t i0 = std::min(frames - 1, static_cast<size_t>(at));
        const size_t i1 = std::min(frames - 1, i0 + 1);
        const float w = static_cast<float>(at - static_cast<double>(i0));
        for (int c = 0; c < channels; ++c)
        {
            const float a = interleaved[i0 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            const float b = interleaved[i1 * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            resampled[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = a + (b - a) * w;
        }
    }
    m_samples = std::make_shared<const std::vector<float>>(std::move(resampled));
}

float AudioClip::Length() const
{
    // Divides by the output rate, as the stored frames are already resampled.
    return m_rate > 0 ? static_cast<float>(FrameCount()) / static_cast<float>(m_rate) : 0.f;
}

size_t AudioClip::FrameCount() const
{
    return m_samples->size() / static_cast<size_t>(std::max(1, m_channels));
}

} // namespace engine
