/*
 * Poses the arrow for a throw, then leaves showing it to BaseAim.
 */
#include "crafting/input/ArrowAim.h"

#include "engine/object/Transform.h"

void ArrowAim::Show(const engine::Vector3& from, const engine::Vector3& direction, float forceFactor,
                    float multiplier)
{
    engine::Transform* transform = GetTransform();
    transform->SetLocalScale(engine::Vector3(1.f, 1.f, forceFactor));
    transform->SetPosition(from);
    // A zero direction gives no heading to turn to, so the arrow keeps its last rotation.
    if (direction.SqrMagnitude() > 0.f)
        transform->SetForward(direction);
    BaseAim::Show(from, direction, forceFactor, multiplier);
}

void ArrowAim::RegisterFields(engine::TypeBuilder<ArrowAim>& t)
{
    (void)t;
}
