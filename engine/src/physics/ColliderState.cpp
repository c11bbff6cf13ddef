/*
 * Points the Bullet object back at owner, whose address must therefore stay fixed.
 */
#include "physics/ColliderState.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine
{

ColliderState::ColliderState()
{
    object.setUserPointer(&owner);
    lastPose.setIdentity();
}

// Defined here because the forward-declared triangle array type must be complete for its deletion.
ColliderState::~ColliderState() = default;

} // namespace engine
