/*
 * Turns the object a little each frame, scaled by frame time: rotary (0,1,0) at speed 0.9 gives 90
 * degrees per second.
 */
#include "core/imaging/Rotator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

void Rotator::OnUpdate()
{
    GetTransform()->Rotate(rotary * (speed * engine::Time::DeltaTime() * 100.f), engine::Space::Self);
}

void Rotator::RegisterFields(engine::TypeBuilder<Rotator>& t)
{
    t.Field("speed", &Rotator::speed);
    t.Field("rotary", &Rotator::rotary);
}
