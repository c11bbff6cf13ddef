#include "core/rendering/ShaderLibrary.h"
#include "crafting/model/ModelView.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/math/Quaternion.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace engine;

namespace
{
// The heaviest crafting frame: the level ball (10,125 vertices) in the portrait view under a plain
// camera, a hammer hit through the middle of it (the brush walk over every vertex and the rewrite of
// the colour channel), then the 540 x 960 frame with a HUD-like overlay (top bar, step bar, buttons).
struct CraftingScene
{
    engine::testing::World world;
    Camera* camera = nullptr;
    ModelView* model = nullptr;
    Ray ray;

    CraftingScene()
    {
        Content::SetRoot(CRAFTBALL_CONTENT_DIR);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        ShaderLibrary::RegisterShaders();
        world.MakeScene();
        Graphics::SetScreenSize(540, 960);
        auto* cam = SceneObject::Create("Camera");
        cam->GetTransform()->SetPosition({0.f, 0.25f, -2.6f});
        cam->GetTransform()->SetRotation(Quaternion::Euler(5.5f, 0.f, 0.f));
        camera = cam->AddComponent<Camera>();
        camera->SetFieldOfView(40.f);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        SceneObject* object = Templates::Instantiate("Models/Ball01");
        model = object ? object->GetComponent<ModelView>() : nullptr;
        if (!model)
            return;
        model->Setup();
        model->MeshCollider()->SetEnabled(true);
        model->SetScale(model->PerfectOkScale());
        ray = camera->ScreenPointToRay({270.f, 480.f, 0.f});

        Texture2D* widget = Texture2D::Create(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                widget->SetPixel(x, y, Color(0.2f + x / 128.f, 0.6f, 0.3f + y / 128.f, 0.9f));
        Graphics::AddOverlayCallback(
            [widget](OverlayDrawList& list)
            {
                list.AddQuad(Rect(0, 0, 540, 90), widget, {1.f, 1.f, 1.f, 0.6f}); // top bar
                for (int i = 0; i < 3; ++i)                                       // counters
                    list.AddQuad(Rect(20.f + i * 170.f, 20.f, 150, 50), widget);
                list.AddQuad(Rect(60, 120, 420, 30), widget, {1.f, 1.f, 1.f, 0.5f}); // step bar
                list.AddQuad(Rect(60, 120, 250, 30), widget);
                for (int i = 0; i < 5; ++i) // step stars
                    list.AddQuad(Rect(60.f + i * 90.f, 160.f, 40, 40), widget);
                list.AddQuad(Rect(170, 820, 200, 90), widget); // Next button
                list.AddQuad(Rect(20, 840, 70, 70), widget);   // restart
                list.AddQuad(Rect(450, 840, 70, 70), widget);  // shop
            });
    }
    ~CraftingScene() { Graphics::Reset(); }
};

void BM_HammerHit(benchmark::State& state)
{
    CraftingScene scene;
    if (!scene.model)
    {
        state.SkipWithError("no model");
        return;
    }
    for (auto _ : state)
    {
        scene.model->MakeSmooth(scene.ray);
        benchmark::DoNotOptimize(scene.model->colors.data());
    }
    state.counters["vertices"] = scene.model->VertexCount();
}

// The ray against the ball's collider alone: the part of a hit that is not the walk or the rewrite.
void BM_ModelRay(benchmark::State& state)
{
    CraftingScene scene;
    if (!scene.model)
    {
        state.SkipWithError("no model");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.model->WorldRayToHitData(scene.ray));
}

// 0: the fresh ball on the model shader; 1: the same ball on the plain lit shader, for the model
// shader's share; 2: the ball hammered smooth (no crumple in the vertex stage).
void BM_CraftingRender(benchmark::State& state)
{
    Graphics::SetThreadCount(1);
    CraftingScene scene;
    if (!scene.model)
    {
        state.SkipWithError("no model");
        return;
    }
    if (state.range(0) == 1)
        scene.model->MeshRenderer()->SetSharedMaterial(Material::Create(ShaderLibrary::LitFog));
    if (state.range(0) == 2)
        scene.model->ClearHammer();
    for (auto _ : state)
        Graphics::RenderFrame();
    Graphics::SetThreadCount(0);
}

// 0: the renderer's thread pool; 1: the calling thread only (the frame's whole work on one core).
void BM_CraftingFrame(benchmark::State& state)
{
    Graphics::SetThreadCount(static_cast<int>(state.range(0)));
    CraftingScene scene;
    if (!scene.model)
    {
        state.SkipWithError("no model");
        return;
    }
    for (auto _ : state)
    {
        // Clamped work costs the same as fresh work: every vertex is walked and the channel rewritten.
        scene.model->MakeSmooth(scene.ray);
        Graphics::RenderFrame();
    }
    state.counters["vertices"] = scene.model->VertexCount();
    Graphics::SetThreadCount(0);
}
} // namespace

BENCHMARK(BM_HammerHit)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ModelRay)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CraftingRender)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("variant")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CraftingFrame)->Arg(0)->Arg(1)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
