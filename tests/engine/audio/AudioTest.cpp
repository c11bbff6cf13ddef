/*
 * Tests WAV parsing and the playback of audio sources without needing sound files or a sound
 * device. The parser tests build their files in memory, so each header field can be set or damaged
 * on purpose. The playback tests run on a silent backend whose time advances with the steps of the
 * test world, which makes positions and clip ends exact to the frame.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace engine;

namespace
{

// WAV numbers are little-endian, so the lowest byte goes first whatever the host's order: 48000 is
// 0xBB80 and becomes 80 BB 00 00.
void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Byte by byte: GCC 12 at -O3 reports a false overflow for a list inserted into a fresh vector.
void PutTag(std::vector<uint8_t>& b, const char* tag)
{
    // The closing zero isn't written, since a tag in the file is exactly its letters.
    for (; *tag; ++tag)
        b.push_back(static_cast<uint8_t>(*tag));
}

// A PCM WAV file of `frames` frames; every sample has the same value.
std::vector<uint8_t> MakeWav(int channels, int rate, int bits, int frames, int sample)
{
    // The size counts all channels: 100 mono frames of 16 bits make 200 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * bits / 8);
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field, so the 44-byte header counts as 36.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVEfmt ");
    // The format chunk is 16 bytes long, and the 1 that follows marks plain PCM.
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, followed by the bytes of one frame over all channels; both must agree with
    // the rate, channels and bits around them.
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, static_cast<uint16_t>(bits));
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (int i = 0; i < frames * channels; ++i)
    {
        // WAV stores 8-bit samples unsigned, with silence at 128, and 16-bit samples signed. The
        // caller passes the raw stored number, not a level.
        if (bits == 8)
            b.push_back(static_cast<uint8_t>(sample));
        else
            Put16(b, static_cast<uint16_t>(static_cast<int16_t>(sample)));
    }
    return b;
}

// One file to build and the level its first sample must have once it is parsed.
struct WavRow
{
    int channels;
    int rate;
    int bits;
    int frames;
    int sample;
    float firstValue;
};

TEST(AudioClipTest, ParsesPcmWavAndResamplesToTheOutputRate)
{
    engine::testing::World world;
    // The levels follow from the sample format: 16384 / 32768 is 0.5 and -32768 / 32768 is -1; for
    // 8 bits, (192 - 128) / 128 is 0.5 and (0 - 128) / 128 is -1.
    const WavRow rows[] = {
        {1, 24000, 16, 12000, 16384, 0.5f},
        {2, 48000, 16, 4800, -32768, -1.f},
        {1, 48000, 8, 480, 192, 0.5f},
        {2, 12000, 8, 1200, 0, -1.f},
    };
    for (const WavRow& row : rows)
    {
        const auto bytes = MakeWav(row.channels, row.rate, row.bits, row.frames, row.sample);
        AudioClip clip;
        ASSERT_TRUE(AudioClip::TryParseWav(bytes.data(), bytes.size(), "test.wav", clip));
        EXPECT_EQ(clip.Channels(), row.channels);
        EXPECT_EQ(clip.Frequency(), Audio::OutputRate());
        EXPECT_EQ(clip.SourceFrequency(), row.rate);
        // Resampling changes the number of frames but not the duration: 12000 frames at 24000 Hz
        // stay 0.5 s long.
        EXPECT_NEAR(clip.Length(), static_cast<float>(row.frames) / static_cast<float>(row.rate), 1e-4f);
        // All samples in a file are equal, so interpolating between them gives the same value and
        // the comparison can be strict.
        EXPECT_FLOAT_EQ(clip.Samples()->front(), row.firstValue);
    }
}

TEST(AudioClipTest, CorruptFilesAreErrorsAndLeaveTheClipEmpty)
{
    engine::testing::World world;
    auto good = MakeWav(1, 48000, 16, 100, 0);
    auto wrongBits = MakeWav(1, 48000, 16, 100, 0);
    // Byte 34 is the low byte of the bits-per-sample field, which turns 16 into 24 and leaves the
    // rest of the header as it was.
    wrongBits[34] = 24;
    auto noData = good;
    // Cuts the file to 36 bytes, right after the format chunk, so the data tag, its size and the
    // samples are all gone.
    noData.resize(44 - 8);
    const struct
    {
        std::vector<uint8_t> bytes;
        const char* reason;
    } rows[] = {
        {std::vector<uint8_t>(good.begin(), good.begin() + 10), "not a RIFF/WAVE"},
        {std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE"},
        {wrongBits, "24 bits"},
        {noData, "no data chunk"},
    };
    for (const auto& row : rows)
    {
        AudioClip clip;
        EXPECT_FALSE(AudioClip::TryParseWav(row.bytes.data(), row.bytes.size(), "bad.wav", clip));
        EXPECT_EQ(clip.FrameCount(), 0u);
        EXPECT_TRUE(world.Log().Contains(LogLevel::Error, row.reason)) << row.reason;
    }
    AudioClip clip;
    // A path that can't be opened is reported through the return value, like a corrupt file.
    EXPECT_FALSE(AudioClip::TryLoadWav("/nonexistent/sound.wav", clip));
}

// Gives each test one source in a scene and two clips of known length. The audio state is global,
// so it is reset before and after each test.
class AudioSourceTest : public ::testing::Test
{
  protected:
    AudioSourceTest()
    {
        Audio::Reset();
        world.MakeScene();
        world.Step();
        // 96000 mono samples at 48000 per second last 2 s.
        clip = AudioClip::FromSamples("tone", std::vector<float>(48000 * 2, 0.25f), 1, 48000);  // 2 s
        shortClip = AudioClip::FromSamples("blip", std::vector<float>(24000, 0.25f), 1, 48000); // 0.5 s
        source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    ~AudioSourceTest() override { Audio::Reset(); }

    // At 60 steps per second, Step(30) is half a second.
    engine::testing::World world{60};
    std::unique_ptr<AudioClip> clip;
    std::unique_ptr<AudioClip> shortClip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, MuteKeepsPlayingAndKeepsThePosition)
{
    EXPECT_EQ(Audio::BackendName(), "Silent");
    source->SetClip(clip.get());
    source->Play();
    world.Step(30);
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3f);
    source->SetMute(true);
    world.Step(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 1.f, 1e-3f);
    source->SetMute(false);
    world.Step(30);
    EXPECT_NEAR(source->Time(), 1.5f, 1e-3f);
    // Starting from 1.5 s, 30 steps reach the end of the 2 s clip exactly; the extra step takes it
    // past the end.
    world.Step(31);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn)
{
    source->PlayOneShot(shortClip.get());
    world.Step(15);
    source->PlayOneShot(shortClip.get());
    EXPECT_EQ(source->OneShotCount(), 2);
    EXPECT_TRUE(source->IsPlaying());
    // The first has now run 31 steps, just over its 30, and the second only 16. After 15 more
    // steps the second reaches 31 as well.
    world.Step(16); // the first ends after 0.5 s
    EXPECT_EQ(source->OneShotCount(), 1);
    world.Step(15);
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Warning, "no clip"));
}

TEST_F(AudioSourceTest, LoopWrapsAndStopEndsEverything)
{
    source->SetClip(shortClip.get());
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(shortClip.get());
    world.Step(45); // 0.75 s into a 0.5 s loop
    // The position wraps by the clip's length: 45 / 60 is 0.75 s, less one round of 0.5 s.
    EXPECT_NEAR(source->Time(), 0.25f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Audio::VoiceCount(), 0);
}

} // namespace
