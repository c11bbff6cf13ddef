/*
 * Times one update of many running tweens, each writing its own float in one vector. The vector
 * gets its full size before the tweens are made, because they keep pointers into it. The global
 * tween state is reset before the run and again after it, while the values still exist.
 */
#include "engine/motion/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// One frame of 5,000 running float tweens (endless yoyo loops, so none ends during the run).
void BM_TweenFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count), 0.f);
    engine::Tweens::Reset();
    for (int i = 0; i < count; ++i)
    {
        // The durations below step by 0.001 s, from 1 s to 5.999 s for 5,000 tweens, so the loops
        // turn back at different times.
        float* v = &values[static_cast<size_t>(i)];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f,
                           1.f + 0.001f * static_cast<float>(i))
            ->SetEase(i % 2 ? engine::Ease::OutQuad : engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state)
    {
        engine::Tweens::UpdateAll(1.f / 60.f, 1.f / 60.f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine::Tweens::Reset();
}
BENCHMARK(BM_TweenFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
