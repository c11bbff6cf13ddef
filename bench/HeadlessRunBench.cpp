#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Whole headless runs of the game on today's content: 900 frames (15 s of game time) from the
// launcher through the main scene, without screenshots and with one every frame, and the scripted
// playthrough CI runs (to its last scripted event). Reported as game seconds per wall second and frames per
// wall second. The executable runs as its own process, as players and CI run it (a run owns the process's
// engine state).
namespace
{
// The frames of the scripted playthrough: its last event's frame and one more second, so the bench
// follows the script as it grows.
int PlaythroughFrames()
{
    std::ifstream script(CRAFTBALL_PLAYTHROUGH);
    std::string line;
    int last = 0;
    while (std::getline(script, line))
    {
        const size_t f = line.find('f');
        if (!line.empty() && line[0] != '#' && f != std::string::npos && f > 0)
            last = std::max(last, std::atoi(line.substr(0, f).c_str()));
    }
    return last + 60;
}

void RunGame(benchmark::State& state, bool screenshots, bool playthrough = false)
{
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "craftball-headless-bench";
    const int Frames = playthrough ? PlaythroughFrames() : 900;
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
    }
    std::filesystem::remove_all(scratch);
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(runs * Frames / 60.0, benchmark::Counter::kIsRate);
    state.counters["frames_per_wall_s"] = benchmark::Counter(runs * Frames, benchmark::Counter::kIsRate);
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
BENCHMARK(BM_HeadlessPlaythrough)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_HeadlessRunScreenshotEveryFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
