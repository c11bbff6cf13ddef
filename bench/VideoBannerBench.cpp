// The main thread's share of a playing cross-promotion banner: one frame of the frame loop with a
// 512 x 512 video playing into its render texture (decoding runs on the player's own thread).
#include "engine/frame/Engine.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/World.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Paints one opaque frame of a moving gradient, so that successive frames differ. The casts keep
// the low 8 bits: x = 300 in frame 5 gives 340, stored as 84. The size here has to match the one
// given to VideoWriter::Write.
void Paint(int frame, std::vector<uint8_t>& rgba)
{
    const int size = 512;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Rows follow each other with 4 bytes a pixel: x = 3, y = 2 starts at byte (2 * 512 +
            // 3) * 4 = 4108.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<uint8_t>(x + frame * 8);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>((x ^ y) + frame);
            p[3] = 255;
        }
}

void BM_PlayingBannerFrame(benchmark::State& state)
{
    engine::testing::World world(30);
    const std::string clip =
        engine::FileSystem::Join(engine::Application::TemporaryCachePath(), "bench-banner.mp4");
    if (!engine::VideoWriter::Write(clip, 512, 512, 30, 60, &Paint))
    {
        state.SkipWithError("could not encode the clip");
        return;
    }
    world.MakeScene();
    engine::SceneObject* object = engine::SceneObject::Create("Banner");
    auto* player = object->AddComponent<engine::VideoPlayer>();
    engine::RenderTexture* target = engine::RenderTexture::Create(512, 512, 16);
    player->SetTargetTexture(target);
    player->SetUrl(clip);
    player->Play();
    // Waiting for the first picture keeps the opening of the clip out of the timing. The limit of
    // 10 seconds stops a clip that never shows from hanging the run.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player->FramesShown() == 0 && std::chrono::steady_clock::now() < until)
        world.Step();
    // Pictures shown during the wait are taken off the counter: 1 before and 61 after 120 steps
    // gives 60 / 120 = 0.5.
    const int shownBefore = player->FramesShown();
    int64_t frames = 0;
    for (auto _ : state)
    {
        world.Step();
        ++frames;
        // The clock stops for the sleep, so the reported time is that of Step.
        state.PauseTiming();
        // The decoder is given the real time a 30-frame-per-second game leaves it between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
        state.ResumeTiming();
    }
    state.counters["shown_per_frame"] =
        frames ? static_cast<double>(player->FramesShown() - shownBefore) / static_cast<double>(frames) : 0.0;
    engine::FileSystem::Remove(clip);
}
BENCHMARK(BM_PlayingBannerFrame)->Unit(benchmark::kMicrosecond)->Iterations(120);
} // namespace

BENCHMARK_MAIN();
