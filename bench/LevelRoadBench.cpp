// One level of the shipped game from the menu to the scene reload after its result, in a test world
// without the renderer: the launcher, the consent dialog and the first level played by the checked-in
// playthrough script (crafting, the test area's drop and throw, the finish, the result screen). Reported
// as game seconds per wall second of the level itself (goal: at least 200) and for the whole run.
#include "engine/content/Content.h"
#include "engine/input/InputScript.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "toolkit/helpers/Initialization.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr int MaxFrames = 9000;

void LevelRoad(benchmark::State& state)
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "craftball-level-bench";
    double levelGameSeconds = 0.0, levelWallSeconds = 0.0, runGameSeconds = 0.0;
    for (auto _ : state)
    {
        std::filesystem::remove_all(data);
        engine::testing::World world;
        engine::Application::SetPersistentDataPath(data.string());
        engine::UiSystem::Install();
        engine::InputScript::Load(std::string(CRAFTBALL_CONTENT_DIR) + "/../scripts/playthrough.input");
        engine::Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        game::StartUp();
        TamselExtra::Initialization::Install();
        engine::Content::LoadBuildList();
        engine::Content::InstallSceneBuilder();
        int mainLoads = 0;
        int64_t menuFrame = -1, reloadFrame = -1;
        std::chrono::steady_clock::time_point menuWall;
        engine::SceneManager::AddSceneLoaded(
            [&](engine::Scene& scene)
            {
                if (scene.Name() != "MainScene")
                    return;
                ++mainLoads;
                if (mainLoads == 1)
                {
                    menuFrame = engine::Time::FrameCount();
                    menuWall = std::chrono::steady_clock::now();
                }
                else if (mainLoads == 2)
                    reloadFrame = engine::Time::FrameCount();
            });
        const auto start = std::chrono::steady_clock::now();
        if (!engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildList().front()))
        {
            state.SkipWithError("the launcher did not load");
            return;
        }
        int frame = 0;
        for (; frame < MaxFrames && reloadFrame < 0; ++frame)
        {
            // The launcher's consent step waits for a real web answer (the region check, which fails
            // offline after a moment). Frames without a renderer would outrun it on the virtual clock and
            // the script's consent tap would come before the dialog does, so until the menu the frames
            // keep the pace of a phone's, 60 a second of wall time.
            const auto frameStart = std::chrono::steady_clock::now();
            world.Step();
            if (mainLoads == 0)
                std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / 60));
        }
        const auto end = std::chrono::steady_clock::now();
        if (reloadFrame < 0)
        {
            // The run's last lines say where the road stopped.
            const std::vector<std::string> lines = world.Log().Texts();
            for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
                std::fprintf(stderr, "%s\n", lines[i].c_str());
            state.SkipWithError("the level did not reach the reload");
            return;
        }
        levelGameSeconds += static_cast<double>(reloadFrame - menuFrame) / 60.0;
        levelWallSeconds += std::chrono::duration<double>(end - menuWall).count();
        runGameSeconds += frame / 60.0;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::filesystem::remove_all(data);
    state.counters["level_game_s"] = levelGameSeconds / static_cast<double>(state.iterations());
    state.counters["level_game_s_per_wall_s"] = levelGameSeconds / levelWallSeconds;
    state.counters["run_game_s"] = runGameSeconds / static_cast<double>(state.iterations());
}

} // namespace

// One level a process: the game's ads and analytics facades start once per process, as in the game,
// and a second start-up in the same process finds them started and its launcher never moves on to the
// menu. Run the executable again for more samples.
BENCHMARK(LevelRoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

BENCHMARK_MAIN();
