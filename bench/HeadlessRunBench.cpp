#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Whole headless runs of the game on today's content: 900 frames (15 s of game time) from the
// launcher through the main scene, without screenshots and with one every frame, and the scripted
// playthrough CI runs (all ten levels, to the end of its script). Reported as game seconds per wall second
// and frames per wall second. The executable runs as its own process, as players and CI run it (a run owns
// the process's engine state).
namespace
{
// The scripted playthrough runs to its end (its steps wait for screens, so its length is only known
// afterwards): at most as many frames as CI allows it, counted from the run's own last line.
constexpr int PlaythroughFrameLimit = 70000;

int FramesRun(const std::filesystem::path& log)
{
    std::ifstream in(log);
    const std::string marker = "Quitting after ";
    std::string line;
    int frames = 0;
    while (std::getline(in, line))
        if (const size_t at = line.find(marker); at != std::string::npos)
            frames = std::atoi(line.c_str() + at + marker.size());
    return frames;
}

void RunGame(benchmark::State& state, bool screenshots, bool playthrough = false)
{
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "craftball-headless-bench";
    const int Frames = playthrough ? PlaythroughFrameLimit : 900;
    double framesRun = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::filesystem::remove_all(scratch);
        std::string command = std::string("'") + CRAFTBALL_EXECUTABLE + "' --headless --frames " +
                              std::to_string(Frames) + " --data-dir '" + (scratch / "data").string() +
                              "' --content-dir '" + CRAFTBALL_CONTENT_DIR + "'";
        if (playthrough)
            command += std::string(" --input-script '") + CRAFTBALL_PLAYTHROUGH + "'";
        if (screenshots)
            command += " --screenshot-every 1 --screenshot-dir '" + (scratch / "frames").string() + "'";
        command += " >'" + (scratch.string() + ".log") + "' 2>&1";
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("the run failed");
        state.PauseTiming();
        const int frames = FramesRun(scratch.string() + ".log");
        if (playthrough && (frames <= 0 || frames >= Frames))
            state.SkipWithError("the playthrough did not reach the end of its script");
        framesRun += frames;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(scratch);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(framesRun / 60.0, benchmark::Counter::kIsRate);
    state.counters["frames_per_wall_s"] = benchmark::Counter(framesRun, benchmark::Counter::kIsRate);
}
} // namespace

static void BM_HeadlessRun(benchmark::State& state)
{
    RunGame(state, false);
}
static void BM_HeadlessRunScreenshotEveryFrame(benchmark::State& state)
{
    RunGame(state, true);
}
static void BM_HeadlessPlaythrough(benchmark::State& state)
{
    RunGame(state, false, true);
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_HeadlessPlaythrough)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_HeadlessRunScreenshotEveryFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
