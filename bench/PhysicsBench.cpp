/*
 * Times fixed 0.02 s physics steps on two loads: a ball thrown repeatedly at ten pins, and a
 * settled pile of 200 bodies. Each benchmark resets the engine and physics, creates a scene and
 * builds its bodies before the timed loop, so only the stepping is measured. The resets come first
 * because the library may call a benchmark function several times while it searches for an
 * iteration count, and each call must start from an empty world.
 */
#include "engine/frame/Engine.h"
#include "engine/object/SceneManager.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace engine;

void Floor(float width, float length)
{
    SceneObject* floor = SceneObject::Create("Floor");
    // The box is 1 thick and centred at -0.5, which puts its top at y = 0. Along z it runs from -2
    // to length - 2: a length of 30 gives a centre of 13 and a span of -2 to 28.
    floor->GetTransform()->SetPosition({0, -0.5f, length * 0.5f - 2.0f});
    floor->AddComponent<BoxCollider>()->SetSize({width, 1, length});
}

// Ten pins, a rolling ball and a floor: the throw areas' typical load.
void BowlingStep(benchmark::State& state)
{
    Engine::Reset();
    Physics::Reset();
    SceneManager::CreateScene("Bench");
    Floor(4, 30);
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= row; ++i)
        {
            SceneObject* pin = SceneObject::Create("Pin");
            // Row r holds r + 1 pins centred on x = 0, so the last row stands at -0.45, -0.15,
            // 0.15 and 0.45, with z = 10.78.
            pin->GetTransform()->SetPosition({(i - row * 0.5f) * 0.3f, 0.2f, 10.0f + row * 0.26f});
            auto* capsule = pin->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.06f);
            capsule->SetHeight(0.38f);
            pin->AddComponent<Rigidbody>()->SetMass(1.5f);
        }
    SceneObject* ball = SceneObject::Create("Ball");
    ball->GetTransform()->SetPosition({0, 0.11f, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.11f);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetMass(6.0f);
    int steps = 0;
    for (auto _ : state)
    {
        // Re-throw every 2 s of simulated time so the pins keep being hit rather than sleep.
        if (steps++ % 100 == 0)
        {
            // Only the ball goes back to its start; the pins stay where earlier throws left them.
            ball->GetTransform()->SetPosition({0, 0.11f, 0});
            body->SetVelocity({0, 0, 8});
        }
        Physics::Simulate(0.02f);
    }
    Engine::Reset();
}
BENCHMARK(BowlingStep)->Unit(benchmark::kMicrosecond);

// 200 boxes and spheres dropped into a pile on a floor.
void PileStep(benchmark::State& state)
{
    Engine::Reset();
    Physics::Reset();
    SceneManager::CreateScene("Bench");
    Floor(10, 10);
    for (int i = 0; i < 200; ++i)
    {
        SceneObject* o = SceneObject::Create("Body");
        // Layers of 5 by 5, eight high, from y = 0.5 to 4.7. Body 37 gets x = 0, y = 1.1, z = 0.
        // The 0.6 spacing exceeds the 0.5 body size, so no two bodies overlap at the start.
        o->GetTransform()->SetPosition(
            {(i % 5) * 0.6f - 1.2f, 0.5f + (i / 25) * 0.6f, ((i / 5) % 5) * 0.6f - 1.2f});
        if (i % 2 == 0)
            o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        else
            o->AddComponent<SphereCollider>()->SetRadius(0.25f);
        o->AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 100; ++i) // let the pile form before measuring
        Physics::Simulate(0.02f);
    for (auto _ : state)
        Physics::Simulate(0.02f);
    Engine::Reset();
}
BENCHMARK(PileStep)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
