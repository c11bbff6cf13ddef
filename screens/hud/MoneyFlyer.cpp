/*
 * Flies one pooled coin along a three-point curve and switches it off on completion.
 */
#include "screens/hud/MoneyFlyer.h"

#include "engine/math/Random.h"
#include "engine/motion/Tweens.h"
#include "engine/object/Transform.h"

void MoneyFlyer::StartFly(engine::Vector3 p0, engine::Vector3 p1)
{
    engine::Random& random = engine::Random::Shared();
    engine::Transform* transform = GetTransform();
    transform->SetLocalEulerAngles({0.f, 0.f, static_cast<float>(random.Range(0, 360))});
    transform->SetPosition(p0);
    // Switched on after being placed, so a reused coin does not appear where its last flight
    // ended.
    Active();
    engine::Vector3 middle = (p0 + p1) * 0.5f;
    // With p0.x = 0 and p1.x = 4, the midpoint lands between -1 and 5.
    middle.x += random.Range(-3.f, 3.f);
    engine::Tweens::Path(transform, {p0, middle, p1}, FlightSeconds, engine::PathType::CatmullRom)
        ->SetTarget(this)
        .OnComplete([this] { Inactive(); });
}
