#include "engine/math/Quaternion.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

// One portrait frame: a lit sphere of about 20,000 triangles filling much of the view, then an
// interface-like overlay: a full-screen panel and 60 textured, half-transparent widgets.
static void BM_PortraitFrame(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    Graphics::SetThreadCount(threads);
    engine::testing::World world;
    world.MakeScene();
    Graphics::SetScreenSize(540, 960);
    auto* cam = SceneObject::Create("Camera");
    cam->GetTransform()->SetPosition({0.f, 0.f, -6.f});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    auto* light = SceneObject::Create("Light");
    light->GetTransform()->SetRotation(Quaternion::Euler(40.f, 30.f, 0.f));
    light->AddComponent<Light>();
    auto* model = SceneObject::Create("Model");
    model->AddComponent<MeshFilter>()->SetSharedMesh(MeshShapes::Sphere(2.f, 10200));
    model->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Lit/VertexColor"));

    Texture2D* texture = Texture2D::Create(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            texture->SetPixel(x, y, Color(x / 63.f, y / 63.f, 0.5f, 0.8f));
    Graphics::AddOverlayCallback(
        [texture](OverlayDrawList& list)
        {
            list.AddQuad(Rect(0, 0, 540, 960), texture, {1.f, 1.f, 1.f, 0.3f});
            for (int i = 0; i < 60; ++i)
                list.AddQuad(Rect(static_cast<float>(20 + (i % 6) * 85),
                                  static_cast<float>(40 + (i / 6) * 90), 80, 80),
                             texture);
        });
    for (auto _ : state)
        Graphics::RenderFrame();
    state.counters["triangles"] = 20000;
    // Wall time per frame pixel; on one thread this is the pixel cost itself.
    state.counters["pixel_ns"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 540 * 960 * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Graphics::Reset();
    Graphics::SetThreadCount(0);
}
// 0: the thread pool (one thread per core, up to 16); 1: the calling thread only.
BENCHMARK(BM_PortraitFrame)->Arg(0)->Arg(1)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
