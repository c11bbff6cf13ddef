// Cost of building a scene from its document: objects with a name, an id and a position, as a level's
// props are authored, without and with a collider each. The goal is under 1 s for 100,000 objects, and twice
// the objects in about twice the time.
#include "engine/content/Content.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace
{

// Roots of 100 objects each, half of them with a child: nesting as the scenes have it. The props
// stand apart on a grid, as a level's do (overlapping colliders would time the physics instead).
std::string SceneText(int count, bool colliders)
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
            text += "{ \"id\": \"o" + n + "\", \"name\": \"Prop" + n + "\", \"position\": [" +
                    std::to_string(made % 1000 * 4) + ", 0, " + std::to_string(made / 1000 * 4) + "]," +
                    (colliders ? " \"components\": [ { \"type\": \"BoxCollider\", \"fields\": { "
                                 "\"m_isTrigger\": true } } ]"
                               : " \"active\": true");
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

// Times the load, or with `unload` destroying everything the load made, as the next scene's load does.
void Load(benchmark::State& state, bool colliders, bool unload = false)
{
    const int count = static_cast<int>(state.range(0));
    const std::string text = SceneText(count, colliders);
    for (auto _ : state)
    {
        // Only the load is timed: not the world's set-up, nor destroying the scene after.
        engine::testing::World world;
        engine::RegisterEngineTypes();
        engine::Scene* scene = world.MakeScene("Bench");
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(engine::Content::BuildSceneFromText(*scene, text, "Bench.json"));
        if (unload)
        {
            start = std::chrono::steady_clock::now();
            for (engine::SceneObject* root : scene->GetRootObjects())
                engine::Object::DestroyImmediate(root);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["objects"] = count;
}

// The loader itself: objects, ids, names, poses, nesting.
void SceneLoad(benchmark::State& state)
{
    Load(state, false);
}
// The same with a static trigger collider on every prop, as the physics world takes them in.
void SceneLoadWithColliders(benchmark::State& state)
{
    Load(state, true);
}
// Destroying such a scene again.
void SceneUnloadWithColliders(benchmark::State& state)
{
    Load(state, true, true);
}

} // namespace

// Each benchmark loads scenes of these sizes once: twice the objects should take about twice the time.
void ObjectCounts(benchmark::internal::Benchmark* b)
{
    b->Arg(25000)
        ->Arg(50000)
        ->Arg(100000)
        ->Arg(200000)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
}

BENCHMARK(SceneLoad)->Apply(ObjectCounts);
BENCHMARK(SceneLoadWithColliders)->Apply(ObjectCounts);
BENCHMARK(SceneUnloadWithColliders)->Apply(ObjectCounts);
BENCHMARK_MAIN();
