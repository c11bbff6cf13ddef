#include "PhysicsFixture.h"

#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <cstdint>

namespace engine::physicstest
{
namespace
{
using DeterminismTest = PhysicsTest;

// Ten pins in a triangle, nudged by a seeded generator, knocked by a ball; FNV-1a over the final
// poses rounded to 0.1 mm and 1e-4 of a quaternion unit.
uint64_t RunPins()
{
    testing::World world(50);
    Physics::Reset();
    world.MakeScene();
    SceneObject* floor = SceneObject::Create("Floor");
    floor->GetTransform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({4, 1, 30});
    uint32_t seed = 12345;
    const auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    };
    std::vector<Rigidbody*> pins;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= row; ++i)
        {
            SceneObject* pin = SceneObject::Create("Pin");
            pin->GetTransform()->SetPosition({(i - row * 0.5f) * 0.3f + 0.01f * next(), 0.19f + 0.05f,
                                              10.0f + row * 0.26f + 0.01f * next()});
            auto* capsule = pin->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.06f);
            capsule->SetHeight(0.38f);
            Rigidbody* body = pin->AddComponent<Rigidbody>();
            body->SetMass(1.5f);
            pins.push_back(body);
        }
    SceneObject* ballObject = SceneObject::Create("Ball");
    ballObject->GetTransform()->SetPosition({0.05f, 0.11f, 0});
    ballObject->AddComponent<SphereCollider>()->SetRadius(0.11f);
    Rigidbody* ball = ballObject->AddComponent<Rigidbody>();
    ball->SetMass(6.0f);
    ball->AddForce({0, 0, 8}, ForceMode::VelocityChange);
    world.Step(150);

    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](float value)
    {
        const auto q = static_cast<int64_t>(std::llround(static_cast<double>(value) * 10000.0));
        for (int b = 0; b < 8; ++b)
        {
            hash ^= static_cast<uint64_t>(q >> (8 * b)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (Rigidbody* pin : pins)
    {
        const Vector3 p = pin->GetTransform()->Position();
        Quaternion r = pin->GetTransform()->Rotation();
        if (r.w < 0)
            r = Quaternion(-r.x, -r.y, -r.z, -r.w);
        for (float v : {p.x, p.y, p.z, r.x, r.y, r.z, r.w})
            mix(v);
    }
    return hash;
}

TEST_F(DeterminismTest, TenFallingPinsGiveTheSamePosesOnEveryRun)
{
    const uint64_t first = RunPins();
    EXPECT_EQ(RunPins(), first);
    // Pins this Bullet version's results (Debian libbullet 3.24, float build); a Bullet upgrade or a
    // change of the step order may change it, which must then be looked at and recorded anew.
    EXPECT_EQ(first, 4490056128780937186ull) << "golden hash: " << first;
}

} // namespace
} // namespace engine::physicstest
