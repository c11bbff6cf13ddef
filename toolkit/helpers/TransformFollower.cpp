/*
 * Copies the chosen parts of the target's transform onto this object's own transform at each
 * update, and leaves it untouched when the target reference yields nothing.
 */
#include "toolkit/helpers/TransformFollower.h"

#include "engine/content/TypeBuilder.h"
#include "engine/object/Transform.h"

namespace TamselExtra
{

void TransformFollower::RegisterFields(engine::TypeBuilder<TransformFollower>& t)
{
    t.Field("target", &TransformFollower::target);
    t.Field("localSpace", &TransformFollower::localSpace);
    t.Field("position", &TransformFollower::position);
    t.Field("rotation", &TransformFollower::rotation);
    t.Field("scale", &TransformFollower::scale);
}

void TransformFollower::OnUpdate()
{
    const engine::Transform* from = target.Get();
    if (!from)
        return;
    engine::Transform* self = GetTransform();
    // Local values are relative to each object's own parent. For an unrotated, unscaled target
    // parent at x 10 and the target at local x 2, this gives local x 2, the other branch world x
    // 12.
    if (localSpace)
    {
        if (position)
            self->SetLocalPosition(from->LocalPosition());
        if (rotation)
            self->SetLocalRotation(from->LocalRotation());
    }
    else
    {
        if (position)
            self->SetPosition(from->Position());
        if (rotation)
            self->SetRotation(from->Rotation());
    }
    if (scale)
        self->SetLocalScale(from->LocalScale());
}

} // namespace TamselExtra
