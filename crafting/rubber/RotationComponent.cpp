/*
 * Turns the object in proportion to the frame's time, so the speed does not depend on the frame
 * rate: 90 degrees per second over 0.02 seconds gives 1.8 degrees.
 */
#include "crafting/rubber/RotationComponent.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

void RotationComponent::RegisterFields(engine::TypeBuilder<RotationComponent>& t)
{
    t.Field("m_rotationVector", &RotationComponent::m_rotationVector);
}

void RotationComponent::OnUpdate()
{
    GetTransform()->Rotate(m_rotationVector * engine::Time::DeltaTime(), engine::Space::Self);
}
