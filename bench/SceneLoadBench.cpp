// Cost of building a scene from its document: objects with a name, an id, a position and one component
// with a field, as a level's props are authored. The goal is under 1 s for 100,000 objects, and twice
// the objects in about twice the time.
#include "engine/content/Content.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Roots of 100 objects each, half of them with a child: nesting as the scenes have it.
std::string SceneText(int count)
{
    std::string text = "{ \"objects\": [";
    int made = 0;
    for (int root = 0; made < count; ++root)
    {
        if (root > 0)
            text += ',';
        text += "{ \"name\": \"Group" + std::to_string(root) + "\", \"children\": [";
        ++made;
        for (int i = 0; i < 99 && made < count; ++i)
        {
            if (i > 0)
                text += ',';
            const std::string n = std::to_string(made);
            text += "{ \"id\": \"o" + n + "\", \"name\": \"Prop" + n + "\", \"position\": [1, 2, 3]," +
                    " \"components\": [ { \"type\": \"BoxCollider\", \"fields\": { \"isTrigger\": true } } ]";
            ++made;
            if (i % 2 == 0 && made < count)
            {
                text += ", \"children\": [ { \"name\": \"Part" + std::to_string(made) + "\" } ]";
                ++made;
            }
            text += " }";
        }
        text += "] }";
    }
    return text + "] }";
}

void SceneLoad(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string text = SceneText(count);
    engine::RegisterEngineTypes();
    for (auto _ : state)
    {
        state.PauseTiming();
        engine::testing::World world;
        engine::Scene* scene = world.MakeScene("Bench");
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::Content::BuildSceneFromText(*scene, text, "Bench.json"));
        state.PauseTiming();
        state.counters["roots"] = static_cast<double>(scene->RootCount());
        // The world's teardown is not part of the load.
    }
    state.ResumeTiming();
    state.counters["objects"] = count;
}

} // namespace

BENCHMARK(SceneLoad)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_MAIN();
