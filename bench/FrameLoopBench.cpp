// Cost of the frame loop's own dispatch: one frame over many active components whose callbacks do
// next to nothing, so the figure is the loop's overhead.
#include "engine/frame/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

namespace
{
class Ticker : public engine::Component
{
  public:
    int ticks = 0;

  protected:
    void OnUpdate() override { ++ticks; }
    void OnLateUpdate() override { ++ticks; }
    void OnPhysicsStep() override { ++ticks; }
};

void FrameDispatch(benchmark::State& state)
{
    engine::testing::World world(60);
    world.MakeScene();
    const int count = static_cast<int>(state.range(0));
    // Ten components per object, the way scene objects usually carry several behaviours.
    for (int i = 0; i < count / 10; ++i)
    {
        auto* o = engine::SceneObject::Create("Object");
        for (int c = 0; c < 10; ++c)
            o->AddComponent<Ticker>();
    }
    world.Step(2);
    for (auto _ : state)
        engine::Engine::Step();
    state.counters["components"] = static_cast<double>(engine::Engine::ComponentCount());
}
} // namespace

BENCHMARK(FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
