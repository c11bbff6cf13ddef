/*
 * Times two toolkit jobs: casting and baking a line-of-sight mesh, and building a ground mesh from
 * a grid of heights. Each benchmark prepares its input before the timed loop from a fixed random
 * seed, so runs compare the same work, and reports the size of its result as a counter beside the
 * time. The first works in the engine's global scene and physics state, which it resets before
 * filling and again when done.
 */
#include "engine/frame/Engine.h"
#include "engine/math/Random.h"
#include "engine/object/Object.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "toolkit/modules/grid_mesh_ground/GMGMeshBuilder.h"
#include "toolkit/modules/line_of_sight/LOSCaster.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace engine;

// A guard's cone of 60 rays in a yard of 50 crates: a caster may cast and bake every frame, so this
// must stay well under 1 ms.
void LineOfSightCastAndBake(benchmark::State& state)
{
    Engine::Reset();
    Physics::Reset();
    SceneManager::CreateScene("Bench");
    Random random(7);
    for (int i = 0; i < 50; ++i)
    {
        SceneObject* crate = SceneObject::Create("Crate");
        crate->SetLayer(8);
        // Crates are 1 deep and start at z = 1, so none reaches nearer than z = 0.5 and the rays,
        // cast from z = 0, do not begin inside one.
        crate->GetTransform()->SetPosition({random.Range(-12.f, 12.f), 0.f, random.Range(1.f, 14.f)});
        crate->AddComponent<BoxCollider>()->SetSize({1.f, 2.f, 1.f});
    }
    auto* caster = SceneObject::Create("Guard")->AddComponent<TamselExtra::LineOfSight::LOSCaster>();
    caster->cone = {90.f, 12.f};
    // The half keeps the quotient away from a whole number, where a rounding error could tip ceil
    // to another ray count.
    caster->arcLengthPerRay = caster->cone.arcLength() / 58.5f; // n = ceil(58.5) = 59: 60 rays
    // Bit 8 is the layer the crates were put on; nothing here is put on layer 9.
    caster->obstructionMask = 1 << 8;
    caster->targetMask = 1 << 9;
    float turn = 0.f;
    for (auto _ : state)
    {
        // Turning a step per iteration averages the time over views with many crates and with few.
        turn += 1.f;
        const Vector3 forward = Quaternion::AngleAxis(turn, Vector3::Up()) * Vector3::Forward();
        caster->CastAndBake({0.f, 0.5f, 0.f}, forward, Vector3::Up());
        benchmark::DoNotOptimize(caster->mesh.Get());
    }
    state.counters["rays"] = static_cast<double>(caster->lastCastData->lines->size());
    Engine::Reset();
}
BENCHMARK(LineOfSightCastAndBake)->Unit(benchmark::kMicrosecond);

// A 64 x 64 ground of random heights 0..4: the worst case of the greedy split (few large regions).
void GridMeshGroundBuild(benchmark::State& state)
{
    TamselExtra::GridMeshGround::GMGBuilder::Data data;
    data.gridSize = {64, 4, 64};
    Random random(11);
    for (int x = 0; x < 64; ++x)
        for (int z = 0; z < 64; ++z)
            data.SetHeight(x, z, random.Range(0, 5));
    size_t vertices = 0;
    for (auto _ : state)
    {
        Mesh* mesh = TamselExtra::GridMeshGround::GMGMeshBuilder::Build(data);
        vertices = static_cast<size_t>(mesh->VertexCount());
        // Destroyed within the timed loop so that meshes do not pile up; the reported time
        // includes it.
        Object::DestroyImmediate(mesh);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(GridMeshGroundBuild)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
