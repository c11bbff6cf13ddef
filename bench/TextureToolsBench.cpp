#include "engine/render/Texture2D.h"
#include "toolkit/components/TextureBlur.h"
#include "toolkit/components/TextureMask.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{

// The blur of a 512 x 512 picture: radius 4, two iterations (each a horizontal and a vertical pass).
void BM_FastBlur512(benchmark::State& state)
{
    engine::Texture2D* tex = engine::Texture2D::Create(512, 512);
    uint8_t* px = tex->RawData();
    for (size_t i = 0; i < tex->RawSize(); ++i)
        px[i] = static_cast<uint8_t>((i * 37u) & 0xFFu);
    for (auto _ : state)
    {
        TamselExtra::TextureBlur::FastBlur(tex, 4, 2);
        benchmark::DoNotOptimize(tex->RawData());
    }
    engine::Object::DestroyImmediate(tex);
}
BENCHMARK(BM_FastBlur512)->Unit(benchmark::kMillisecond);

// One frame of painting: 10,000 mask writes on a 512 x 512 mask, then one upload.
void BM_MaskFrame(benchmark::State& state)
{
    TamselExtra::TextureMask mask(512, 0.9f);
    uint32_t seed = 1;
    for (auto _ : state)
    {
        mask.Modify(
            [&](TamselExtra::TextureMask::Pixels pixels)
            {
                for (int i = 0; i < 10000; ++i)
                {
                    seed = seed * 1664525u + 1013904223u;
                    mask.Mask(pixels, static_cast<int>(seed % (512u * 512u)), 0.05f,
                              TamselExtra::TextureMask::MaskOperation::Shift);
                }
            },
            false);
        benchmark::DoNotOptimize(mask.TryApply());
    }
    mask.Destroy();
}
BENCHMARK(BM_MaskFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
