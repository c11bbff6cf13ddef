/*
 * Turns its object about the z axis; each call sets the angle outright, so calls do not add up.
 */
#include "screens/layout/PreviewRect.h"

#include "engine/object/Transform.h"

void PreviewRect::SetRotation(float angle)
{
    GetTransform()->SetLocalEulerAngles({0.f, 0.f, angle});
}

void PreviewRect::RegisterFields(engine::TypeBuilder<PreviewRect>& t)
{
    t.Method("SetRotation", &PreviewRect::SetRotation);
}
